#pragma once

#include "platform/automation/object.h"

#include <map>

namespace zq::automation {

// An event's identifier is its place in the class's events(), from 1.
using EventId = std::int32_t;
using EventSink = std::function<void(EventId id, std::span<const Variant> arguments)>;

// A class with events derives from this and defines `static Events events()`.
class EventSource : public Object {
public:
    using Cookie = std::int32_t;

    Cookie advise(EventSink sink);
    // Fails with error 5 for a cookie that is not connected.
    void unadvise(Cookie cookie);

protected:
    // A sink may call the object again, connect and disconnect sinks, or release the object. A caller that
    // goes on afterwards must hold a reference of its own.
    void raise(EventId id, const std::vector<Variant>& arguments);

private:
    std::map<Cookie, EventSink> m_sinks;
    Cookie m_lastCookie = 0;
};

} // namespace zq::automation
