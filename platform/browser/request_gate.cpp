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

bool RequestGate::resends(const Request& request)
{
    return request.repeats && request.method.toUpper() == "POST" && !request.hostAsked;
}

RequestGate::Makers RequestGate::makersOf(const Request& request) const
{
    // The engine named the document of a navigation when it asked about it.
    if (request.document != 0)
        return {.left = m_left && request.document != m_current.id};
    const QString& maker = request.initiator;
    // While the main frame goes elsewhere, the next document's first requests come before the engine tells of
    // it. A document of no origin of its own, such as a sandboxed frame's, names none; nor does the engine.
    const bool next = !maker.isEmpty() && m_current.leavingFor.contains(maker);
    return {.left = m_left && (maker.isEmpty() || m_left->present.contains(maker)),
            .standing = !next || m_current.present.contains(maker),
            .next = next};
}

// Each document that may have made it must allow it. One that has been left, or is being left, still lets
// load from the trusted origins what a newer document of that origin needs, since the two cannot be told
// apart.
bool RequestGate::allows(const Request& request) const
{
    if ((m_closed && !ofVote(request)) || request.kind == Kind::Unbound || resends(request))
        return false;
    // The host's own navigation leaves the document, and with it what was filled in.
    if (request.hostAsked && request.kind == Kind::Page)
        return true;
    if (m_actingOn && m_press && m_tally.sent > 0 && sends(request))
        return false;
    const Makers makers = makersOf(request);
    const bool newerLoads =
        makers.next || (!request.initiator.isEmpty() && request.initiator == m_current.origin);
    return (!makers.left || allowsUnder(*m_left, request, newerLoads)) &&
           (!makers.standing || allowsUnder(m_current, request, makers.next));
}

bool RequestGate::allowsUnder(const Rules& rules, const Request& request, bool loadsOwn)
{
    if (rules.guard == Guard::Open)
        return true;
    if (!rules.trusted.contains(request.url))
        return false;
    // The engine may follow a redirect of such a request although the gate has stopped the new hop (seen
    // under load, for a script's fetch and for an image alike, in about one hop of six), so none starts.
    if (request.kind == Kind::Other && (!loadsOwn || sends(request)))
        return false;
    return !sends(request) || rules.guard != Guard::Held;
}

RequestGate::Rules* RequestGate::rulesOf(int document)
{
    if (document == m_current.id)
        return &m_current;
    if (m_left && document == m_left->id)
        return &*m_left;
    return nullptr;
}

bool RequestGate::letsFollow(const Request& hop)
{
    if (allows({.url = hop.url,
                .kind = hop.kind,
                .hop = true,
                .hostAsked = hop.hostAsked,
                .initiator = hop.initiator,
                .document = hop.document})) {
        if (hop.kind == Kind::Page)
            m_current.leavingFor.add(hop.url);
        if (ofVote(hop))
            m_vote->addresses.append(hop.url.adjusted(QUrl::RemoveFragment));
        return true;
    }
    ++m_tally.blocked;
    return false;
}

bool RequestGate::admitsBegun(const Request& request)
{
    if ((!m_closed || ofVote(request)) && !resends(request))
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
    if (request.kind == Kind::Socket)
        m_current.sockets.add(request.url);
    if (request.kind == Kind::Page && !request.hop)
        m_current.leavingFor.add(request.url);
    if (m_actingOn && sends(request) && !(request.hostAsked && request.kind == Kind::Page)) {
        ++m_tally.sent;
        if (m_press)
            m_vote = Vote{request.kind, {request.url.adjusted(QUrl::RemoveFragment)}};
    }
    return true;
}

bool RequestGate::ofVote(const Request& request) const
{
    return m_vote && request.kind == m_vote->kind &&
           (request.hop || m_vote->addresses.contains(request.url.adjusted(QUrl::RemoveFragment)));
}

bool RequestGate::answersVote(const QUrl& address) const
{
    return m_vote && m_vote->addresses.contains(address.adjusted(QUrl::RemoveFragment));
}

void RequestGate::frameGoesTo(int document, const QUrl& address)
{
    if (Rules* rules = rulesOf(document))
        rules->present.add(address);
}

bool RequestGate::beginActing(const Origins& trusted, bool press)
{
    if (std::ranges::any_of(m_current.sockets.keys(),
                            [&](const QString& place) { return !trusted.contains(place); }))
        return false;
    m_current.trusted = trusted;
    m_current.guard = Guard::Guarded;
    m_actingOn = m_current.id;
    m_press = press;
    m_tally = {};
    return true;
}

RequestGate::Tally RequestGate::endActing()
{
    // What a press sets off and comes later would not be in the tally that its caller is told.
    if (const std::optional<int> acted = std::exchange(m_actingOn, std::nullopt); acted && m_press)
        if (Rules* pressed = rulesOf(*acted))
            pressed->guard = Guard::Held;
    m_press = false;
    return std::exchange(m_tally, {});
}

void RequestGate::release()
{
    if (m_current.guard == Guard::Held)
        m_current.guard = Guard::Guarded;
}

void RequestGate::documentReplaced(const QString& origin)
{
    // The vote's navigation has ended with the page that made it, whether this is its answer or not.
    m_vote.reset();
    if (m_current.guard != Guard::Open)
        m_left = std::move(m_current);
    m_current = {.id = ++m_documents, .origin = origin};
    m_current.present.add(QUrl(origin));
}

void RequestGate::loadEnded()
{
    m_current.leavingFor = {};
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
