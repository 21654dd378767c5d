/*
 * Keeps callbacks under a three-string key and logs each call, found or not, before running it.
 */
#include "engine/platform/host_methods.hpp"

#include <utility>

namespace eng {

void HostMethods::registerStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                                 std::function<void()> fn) {
    // Registering the same key again replaces the earlier function.
    m_methods[{classPath, method, signature}] = std::move(fn);
}

bool HostMethods::callStatic(const std::string& classPath, const std::string& method, const std::string& signature) {
    const auto it = m_methods.find({classPath, method, signature});
    // An empty function counts as not found, since invoking it would throw.
    const bool found = it != m_methods.end() && it->second;
    // Logged before the call runs, so calls nested inside it follow it in the log.
    m_calls.push_back({classPath, method, signature, found});
    // Call through a copy: the method may register or replace methods while it runs.
    if (found) {
        std::function<void()> fn = it->second;
        fn();
    }
    return found;
}

std::vector<HostMethods::Call> HostMethods::takeNewCalls() {
    // With five calls logged and m_taken at 3, this copies entries 3 and 4; the log itself keeps
    // all five.
    std::vector<Call> fresh(m_calls.begin() + static_cast<std::ptrdiff_t>(m_taken), m_calls.end());
    m_taken = m_calls.size();
    return fresh;
}

}  // namespace eng
