#pragma once

#include <string>
#include <vector>

namespace app {

// The push-notification service the game sets up at launch. The game registers no listener
// and reads no answer; a failure has no effect on play.
class PushService {
public:
    virtual ~PushService() = default;
    virtual void initialise() = 0;
    virtual void setSubscription(bool on) = 0;
    virtual void requestIds() = 0;
    virtual void enableInAppAlerts() = 0;
};

// The local stand-in: remembers the calls and sends nothing anywhere.
class LocalPushService : public PushService {
public:
    void initialise() override { m_calls.push_back("initialise"); }
    void setSubscription(bool on) override { m_calls.push_back(on ? "setSubscription(true)" : "setSubscription(false)"); }
    void requestIds() override { m_calls.push_back("requestIds"); }
    void enableInAppAlerts() override { m_calls.push_back("enableInAppAlerts"); }
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
};

}  // namespace app
