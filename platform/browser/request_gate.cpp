#include "platform/browser/request_gate.h"

#include <utility>

namespace zq {

bool RequestGate::sends(const Request& request)
{
    const QByteArray method = request.method.toUpper();
    return request.formSubmission || !(method == "GET" || method == "HEAD" || method == "OPTIONS");
}

bool RequestGate::allows(const Request& request) const
{
    if (request.hostAsked && request.kind == Kind::Page)
        return true;
    const bool restricted = m_acting || m_guarded;
    if (restricted && !m_trusted.contains(request.url))
        return false;
    if (!sends(request))
        return true;
    // The engine may follow a redirect of a script's request although the gate has stopped the new hop
    // (seen under load: a 307 of a trusted fetch took its body to another site), so none may send anything.
    if (restricted && request.kind == Kind::Other)
        return false;
    return !(m_held || (m_acting && m_press && m_tally.sent > 0));
}

bool RequestGate::letsStart(const Request& request)
{
    if (allows(request))
        return true;
    ++m_tally.blocked;
    return false;
}

bool RequestGate::admits(const Request& request)
{
    if (!allows(request)) {
        ++m_tally.blocked;
        return false;
    }
    if (m_acting && sends(request) && !(request.hostAsked && request.kind == Kind::Page))
        ++m_tally.sent;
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
    // What a press sets off and comes later would not be in the tally that its caller is told.
    m_held = held || m_press;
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
