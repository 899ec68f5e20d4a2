/*
 * Keeps sinks under rising cookies and calls them in that order for each event.
 */
#include "platform/automation/event_source.h"

namespace zq::automation {

EventSource::Cookie EventSource::advise(EventSink sink)
{
    m_sinks.emplace(++m_lastCookie, std::move(sink));
    return m_lastCookie;
}

void EventSource::unadvise(Cookie cookie)
{
    if (m_sinks.erase(cookie) == 0)
        throw Error(errors::InvalidCall);
}

void EventSource::raise(EventId id, const std::vector<Variant>& arguments)
{
    const Ref<Object> self(this);
    // Iterating over a copy lets sinks change the map; the lookup skips any disconnected
    // meanwhile.
    const auto connected = m_sinks;
    for (const auto& [cookie, sink] : connected)
        if (m_sinks.contains(cookie))
            sink(id, arguments);
}

} // namespace zq::automation
