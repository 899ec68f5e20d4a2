#include "platform/browser/request_gate.h"

#include <algorithm>
#include <utility>

namespace zq {

bool RequestGate::sends(const Request& request)
{
    const QByteArray method = request.method.toUpper();
    const bool body = !(method == "GET" || method == "HEAD" || method == "OPTIONS");
    // A hop of a form's navigation carries its query or body no further unless its method keeps the body.
    return body || (request.formSubmission && !request.hop);
}

bool RequestGate::allows(const Request& request) const
{
    if (request.kind == Kind::Unbound)
        return false;
    if (request.resends && !request.hostAsked)
        return false;
    // The host's own navigation leaves the document, and with it what was filled in.
    if (request.hostAsked && request.kind == Kind::Page)
        return true;
    // A document of no origin of its own, such as a sandboxed frame's, names none.
    if (m_left && (m_leaving || request.initiator != m_current))
        return allowsUnder(*m_left, request);
    return allowsUnder({m_acting && m_guard == Guard::Open ? Guard::Guarded : m_guard, m_trusted}, request);
}

bool RequestGate::allowsUnder(const Rules& rules, const Request& request) const
{
    if (rules.guard == Guard::Open)
        return true;
    if (!rules.trusted.contains(request.url))
        return false;
    if (!sends(request))
        return true;
    // The engine may follow a redirect of a script's request although the gate has stopped the new hop
    // (seen under load: a 307 of a trusted fetch took its body to another site), so none may send anything.
    if (request.kind == Kind::Other)
        return false;
    if (rules.guard == Guard::Held)
        return false;
    return !(m_acting && m_press && m_tally.sent > 0);
}

bool RequestGate::letsFollow(const Request& hop)
{
    if (!m_closed && allows({.url = hop.url,
                             .kind = hop.kind,
                             .hop = true,
                             .hostAsked = hop.hostAsked,
                             .initiator = hop.initiator}))
        return true;
    ++m_tally.blocked;
    return false;
}

bool RequestGate::admitsBegun(const Request& request)
{
    if (!m_closed && !(request.resends && !request.hostAsked))
        return true;
    ++m_tally.blocked;
    return false;
}

bool RequestGate::admits(const Request& request)
{
    if (m_closed || !allows(request)) {
        ++m_tally.blocked;
        return false;
    }
    if (request.kind == Kind::Socket)
        m_sockets.append(Origins::keyOf(request.url));
    if (m_acting && sends(request) && !(request.hostAsked && request.kind == Kind::Page))
        ++m_tally.sent;
    return true;
}

bool RequestGate::beginActing(const Origins& trusted, bool press)
{
    if (std::ranges::any_of(m_sockets, [&](const QString& place) { return !trusted.contains(place); }))
        return false;
    m_trusted = trusted;
    m_acting = true;
    m_press = press;
    m_actedOn = true;
    m_guard = Guard::Guarded;
    m_tally = {};
    return true;
}

RequestGate::Tally RequestGate::endActing()
{
    m_acting = false;
    // What a press sets off and comes later would not be in the tally that its caller is told. A document
    // that the press has already replaced is not the one that was pressed.
    if (m_press && m_actedOn)
        m_guard = Guard::Held;
    return std::exchange(m_tally, {});
}

void RequestGate::release()
{
    if (m_guard == Guard::Held)
        m_guard = Guard::Guarded;
}

void RequestGate::documentReplaced(const QString& origin)
{
    // While a press is still being counted, what its document sends on its way out is held to the press.
    const Guard left = m_acting && m_press && m_actedOn ? Guard::Held : m_acting ? Guard::Guarded : m_guard;
    m_left = left == Guard::Open ? std::nullopt : std::optional(Rules{left, m_trusted});
    // What the document that is being left sends cannot be told from the new one's by its origin when the
    // two share it, so then all is held to the old rules until the new one has loaded.
    m_leaving = m_left.has_value() && origin == m_current;
    m_current = origin;
    m_guard = Guard::Open;
    m_actedOn = false;
    m_sockets.clear();
}

void RequestGate::documentLoaded()
{
    m_leaving = false;
}

void RequestGate::pageEnded()
{
    documentReplaced(QString());
}

void RequestGate::close()
{
    m_closed = true;
}

} // namespace zq
