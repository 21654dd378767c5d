#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

// Static methods the host offers the game, looked up by class path, method name and signature
// (the desktop registers "exitpopup" "()V" on the activity class for the exit confirmation).
class HostMethods {
public:
    struct Call {
        std::string classPath, method, signature;
        bool found = false;
    };

    void registerStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                        std::function<void()> fn);
    // Calls the method when it is registered; an unknown class or method does nothing and
    // returns false. Every call is logged.
    bool callStatic(const std::string& classPath, const std::string& method, const std::string& signature);

    const std::vector<Call>& calls() const { return m_calls; }
    // Calls since the last take (the state dump's "host").
    std::vector<Call> takeNewCalls();

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::function<void()>> m_methods;
    std::vector<Call> m_calls;
    std::size_t m_taken = 0;
};

}  // namespace eng
