#include "platform/browser/request_gate.h"

#include <utility>

namespace zq {

bool RequestGate::sends(const Request& request)
{
    const QByteArray method = request.method.toUpper();
    return request.formSubmission || !(method == "GET" || method == "HEAD" || method == "OPTIONS");
}

bool RequestGate::admits(const Request& request)
{
    const auto block = [this] {
        ++m_tally.blocked;
        return false;
    };
    if (request.hostAsked && request.kind == Kind::Page) {
        m_leaving = true;
        return true;
    }
    if ((m_acting || m_guarded) && !m_trusted.contains(request.url))
        return block();
    if (sends(request)) {
        if (m_held || (m_acting && m_press && m_tally.sent > 0))
            return block();
        if (m_acting)
            ++m_tally.sent;
    }
    if (request.kind == Kind::Page)
        m_leaving = true;
    return true;
}

void RequestGate::beginActing(const Origins& trusted, bool press)
{
    m_trusted = trusted;
    m_acting = true;
    m_press = press;
    m_held = false;
    m_guarded = true;
    m_leaving = false;
    m_tally = {};
}

RequestGate::Tally RequestGate::endActing(bool held)
{
    m_acting = false;
    m_held = held || (m_press && m_tally.sent > 0);
    return std::exchange(m_tally, {});
}

void RequestGate::pageLoaded()
{
    if (std::exchange(m_leaving, false))
        documentLeft();
}

void RequestGate::documentLeft()
{
    m_guarded = false;
    m_held = false;
}

} // namespace zq
