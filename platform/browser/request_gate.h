#pragma once

#include "platform/browser/origins.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace zq {

// What may leave the browser. The engine hands it every request of the session, of every kind, from every
// frame and worker, and each hop of a redirect again; a navigation also before it starts or follows a hop. It
// decides alone whether the request goes.
//
// Its rules follow the life of each document in the main frame:
// - Open: nothing of ours has been done to it, and it sends as in any browser, unless it is confined (below).
// - Guarded: a member of ours has acted on it within the trusted origins, and may have filled in a
//   credential. Only navigations, its own and its frames', and sockets go, and only to the trusted origins;
//   it and its frames start no other request at all, not even there: the engine may follow a redirect of one
//   to another site although the gate has stopped the hop. Only another document in the main frame ends this,
//   or the end of the page's process: a load that leaves the document standing, such as an answer 204, a
//   download or a stopped load, does not.
// - Held: guarded, and pressed. It sends nothing more by itself until a member acts again or the user
//   presses a key or a button.
//
// What a guarded document let its scripts and frames know stays with the trusted origins for the life of the
// gate: every origin that was present in a guarded document, its own and its frames', is confined. A confined
// page or frame, the site's later pages among them, and also when the host goes there, sends nothing but to
// the trusted origins, by any request; of its requests that are not navigations or sockets, it only loads,
// with no body, from its own origin. Later guards do not lift it. What has no origin (a sandboxed frame's
// document, or what is left of a page whose process ended) is held to the rules of the guarded document that
// stands, or else of the last one that was left: it sends navigations and sockets alone, to the trusted
// origins.
//
// A request is judged by every document that may have made it, the strictest winning. A navigation is the
// document's that stood when the engine asked about it, or one of its frames', so any origin present in that
// document may have asked for it. Any other request tells only the origin of its maker, which a left
// document's leftovers and a newer document of the same origin share; so the last guarded document that was
// left still judges what may be its. The one lift: a request of a newer document's own origin, which may be
// that document's own load (the next document's first requests come before the engine tells of it), may load
// from there, where the older guard would stop it from starting.
//
// Some rules hold whatever the document: workers that belong to no page (service and shared workers) never
// start, since not all that they send would pass here; no reload or step through the history that the host
// did not ask for sends a form's body again, whatever the engine calls it; while a press of ours acts, one
// request that sends something goes out at the most, whoever makes it; and once the page is closed, nothing
// goes but the vote that a press let go and its hops, until its answer has begun.
class RequestGate {
public:
    enum class Kind {
        Page,
        Frame,
        Socket,
        // The script of a worker that belongs to no page.
        Unbound,
        Other,
    };

    enum class Guard { Open, Guarded, Held };

    struct Request {
        QUrl url;
        QByteArray method = "GET";
        Kind kind = Kind::Other;
        // The engine names it a form's submission, or a hop of one.
        bool formSubmission = false;
        // A reload or a step through the history, or what the page's script asks for while a load is on,
        // which the engine calls a redirect: a body that it carries is the one that brought its page.
        bool repeats = false;
        // The next hop of a navigation that has been let through; it sends only what its method carries.
        bool hop = false;
        // A navigation of the whole page that the host asked for, or a hop of one.
        bool hostAsked = false;
        // For what is not a navigation of a known document: the origin of the document that made it, as
        // Origins writes one; empty for a document of no origin and for the engine's own.
        QString initiator;
        // For a navigation, the document that stood when the engine asked about it (see document()); 0 when
        // that is not known.
        int document = 0;
    };

    // What a call's actions sent while it acted.
    struct Tally {
        int sent = 0;    // requests that send something, all to a trusted origin
        int blocked = 0; // requests of any kind that were stopped
    };

    // The document that stands in the main frame, which a navigation that the engine asks about now is of.
    int document() const { return m_current.id; }
    Guard guard() const { return m_current.guard; }

    // Decides, and counts the request as gone or stopped. The engine asks for a navigation before it starts
    // it, and that is when it is decided and counted; a hop of one, before the engine follows it, only
    // whether it may go there, as what it sends is known only when its request comes.
    bool admits(const Request& request);
    bool letsFollow(const Request& hop);
    // The request of a navigation that was admitted before it started: it goes, unless it would send a body
    // that its page has sent before.
    bool admitsBegun(const Request& request);

    // A navigation of a frame of the document is under way to the address: what will run there is part of it.
    void frameGoesTo(int document, const QUrl& address);

    // A call of ours begins to act on the document within the trusted origins, and the guard begins; a press
    // may send one request. False, and nothing begins, when the document has a socket open to another origin:
    // a socket outlives the request that opened it, and would carry what is filled in past the gate.
    bool beginActing(const Origins& trusted, bool press);
    // Once all that the actions set off has been decided. After a press the document that was pressed is
    // held, wherever it stands.
    Tally endActing();

    // The user pressed a key or a button, or a call of ours that names no places acts.
    void release();
    // Another document, of this origin, has replaced the one in the main frame.
    void documentReplaced(const QString& origin);
    // The main frame's load has ended. A document that still stands is no longer being left.
    void loadEnded();
    // The page's process is gone; what its frames still send is the last document's.
    void pageEnded();
    // The page is being closed for good: from now on nothing of it goes anywhere, whatever its state, but the
    // vote under way and those of its hops that its document's rules allow.
    void close();
    // A request that sends, which the last press let go and whose answer has not begun. A host that is told
    // that the vote went out must be able to end at once, and the vote must still arrive.
    bool voteUnderWay() const { return m_vote.has_value(); }
    bool voteIsOfAFrame() const { return m_vote && m_vote->kind == Kind::Frame; }
    // Whether a document of a frame at the address is the vote's answer: its request or one of its hops went
    // there.
    bool answersVote(const QUrl& address) const;
    // The vote's answer has begun, or its load has ended: nothing of a closed page goes any more.
    void voteAnswered() { m_vote.reset(); }

private:
    // All that judging by one document needs.
    struct Rules {
        int id = 0;
        Guard guard = Guard::Open;
        // Its own origin and its frames', which is what its requests name as their makers.
        QString origin;
        Origins present;
        // Those to which it has opened sockets.
        Origins sockets;
        // Where a navigation of the main frame that has been let through goes, and each hop of it: the next
        // document's first requests may come before the engine tells of it.
        Origins leavingFor;
    };

    // What a request may do, given all that may have made it; each maker only narrows it.
    struct Bounds {
        // It goes to a trusted origin, or nowhere.
        bool trustedOnly = false;
        // A guarded document's: nothing starts but a navigation or a socket.
        bool startsNoLoad = false;
        // A confined maker's: what is neither a navigation nor a socket only loads from the maker's own
        // origin, and sends nothing.
        bool loadsOwnOnly = false;
        // A held document's: nothing that sends something.
        bool sendsNothing = false;
    };

    static bool carriesBody(const Request& request);
    static bool sends(const Request& request);
    static bool resends(const Request& request);
    Bounds boundsOf(const Request& request) const;
    bool confines(const Request& request) const;
    bool allows(const Request& request) const;
    const Rules* rulesOf(int document) const;
    Rules* rulesOf(int document);

    // The press's one request that sends, while its answer has not begun. Once the page is closed only it and
    // its hops go. The engine ties no hop to the navigation that it continues, so a hop of a navigation of
    // the vote's kind, page or frame, is taken as the vote's; the rules of the document still judge where it
    // goes.
    struct Vote {
        Kind kind;
        QList<QUrl> addresses;
    };
    bool ofVote(const Request& request) const;

    bool m_closed = false;
    std::optional<Vote> m_vote;
    int m_documents = 1;
    Rules m_current = {.id = 1};
    // The last guarded document that was left.
    std::optional<Rules> m_left;
    // Those of the latest call that acted, which all rules send to.
    Origins m_trusted;
    // Every origin that was present in a guarded document.
    Origins m_confined;
    // A call of ours that acts, on this document; and whether it presses.
    std::optional<int> m_actingOn;
    bool m_press = false;
    Tally m_tally;
};

} // namespace zq
