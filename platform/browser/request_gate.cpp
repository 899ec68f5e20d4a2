#include "platform/browser/request_gate.h"

#include <algorithm>
#include <utility>

namespace zq {

bool RequestGate::carriesBody(const Request& request)
{
    const QByteArray method = request.method.toUpper();
    return !(method == "GET" || method == "HEAD" || method == "OPTIONS");
}

bool RequestGate::sends(const Request& request)
{
    // A hop of a form's navigation carries its query or body no further unless its method keeps the body.
    return carriesBody(request) || (request.formSubmission && !request.hop);
}

bool RequestGate::resends(const Request& request)
{
    return request.repeats && carriesBody(request) && !request.hostAsked;
}

const RequestGate::Rules* RequestGate::rulesOf(int document) const
{
    if (document == m_current.id)
        return &m_current;
    if (m_left && document == m_left->id)
        return &*m_left;
    return nullptr;
}

RequestGate::Rules* RequestGate::rulesOf(int document)
{
    return const_cast<Rules*>(std::as_const(*this).rulesOf(document));
}

// Whether a confined page or frame may have made the request. What has no origin is judged by the last
// guarded document that was left, which is the strictest rule of all.
bool RequestGate::confines(const Request& request) const
{
    const bool navigation = request.kind == Kind::Page || request.kind == Kind::Frame;
    // Any origin present in the document that stood may have asked for its navigation.
    if (const Rules* asking = navigation ? rulesOf(request.document) : nullptr)
        return std::ranges::any_of(asking->present.keys(),
                                   [&](const QString& origin) { return m_confined.contains(origin); });
    return m_confined.contains(request.initiator);
}

// Who may have made the request, and what each of them lets it do.
RequestGate::Bounds RequestGate::boundsOf(const Request& request) const
{
    Bounds bounds;
    if (confines(request)) {
        bounds.trustedOnly = true;
        bounds.loadsOwnOnly = true;
    }
    const bool navigation = request.kind == Kind::Page || request.kind == Kind::Frame;
    const bool ofKnownDocument = navigation && rulesOf(request.document);
    const QString& maker = request.initiator;
    for (const Rules* rules : {&m_current, m_left ? &*m_left : nullptr}) {
        if (!rules || rules->guard == Guard::Open)
            continue;
        // A navigation names its document; anything else only its maker's origin, and what has none may be
        // any document's.
        const bool itsOwn = ofKnownDocument ? request.document == rules->id
                                            : maker.isEmpty() || rules->present.contains(maker);
        if (!itsOwn)
            continue;
        bounds.trustedOnly = true;
        bounds.sendsNothing |= rules->guard == Guard::Held;
        // The lift: a newer document of the maker's origin, the one that stands or the one that the main
        // frame goes to, may be loading what it needs; the two cannot be told apart.
        const bool newerDocumentLoads =
            !ofKnownDocument && !maker.isEmpty() &&
            (rules == &m_current ? m_current.leavingFor.contains(maker) : maker == m_current.origin);
        if (newerDocumentLoads)
            bounds.loadsOwnOnly = true;
        else
            bounds.startsNoLoad = true;
    }
    return bounds;
}

bool RequestGate::allows(const Request& request) const
{
    if ((m_closed && !ofVote(request)) || request.kind == Kind::Unbound)
        return false;
    // The host's own navigation leaves the document, and with it what was filled in.
    if (request.hostAsked && request.kind == Kind::Page)
        return true;
    if (resends(request))
        return false;
    if (m_actingOn && m_press && m_tally.sent > 0 && sends(request))
        return false;
    const Bounds bounds = boundsOf(request);
    if (bounds.trustedOnly && !m_trusted.contains(request.url))
        return false;
    if (request.kind == Kind::Other) {
        // The engine may follow a redirect of such a request although the gate has stopped the new hop (seen
        // under load, for a script's fetch and for an image alike, in about one hop of six).
        if (bounds.startsNoLoad)
            return false;
        if (bounds.loadsOwnOnly && (sends(request) || Origins::keyOf(request.url) != request.initiator))
            return false;
    }
    return !bounds.sendsNothing || !sends(request);
}

bool RequestGate::letsFollow(const Request& hop)
{
    Request next = hop;
    next.hop = true;
    next.method = "GET";
    next.formSubmission = false;
    if (allows(next)) {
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
    Rules* rules = rulesOf(document);
    if (!rules)
        return;
    rules->present.add(address);
    if (rules->guard != Guard::Open)
        m_confined.add(address);
}

bool RequestGate::beginActing(const Origins& trusted, bool press)
{
    if (std::ranges::any_of(m_current.sockets.keys(),
                            [&](const QString& place) { return !trusted.contains(place); }))
        return false;
    m_trusted = trusted;
    m_current.guard = Guard::Guarded;
    for (const QString& origin : m_current.present.keys())
        m_confined.add(QUrl(origin));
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
