#pragma once

#include "platform/browser/origins.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace zq {

// What may leave the browser. The engine hands it every request of the session, of every kind, from every
// frame and worker, and each hop of a redirect again; a navigation also before it starts or follows a hop. It
// decides alone whether the request goes.
//
// Its rules follow the life of the document in the main frame:
// - Open: nothing of ours has been done to it, and it sends as in any browser.
// - Guarded: a member of ours has acted on it within the trusted origins, and may have filled in a
//   credential. Nothing goes anywhere else, and a script's request sends nothing even there, since the
//   engine does not reliably stop a redirect of one. Only another document in the main frame ends this, or
//   the end of the page's process: a load that leaves the document standing, such as an answer 204, a
//   download or a stopped load, does not.
// - Held: guarded, and pressed. It sends nothing more by itself until a member acts again or the user
//   presses a key or a button.
// While a member acts, a press may send one request that sends something. What the document that was left
// still sends while it goes (its frames', its unload handlers') stays under its guard: a request that the new
// document did not make is judged by the old one's rules until the next document; and when the two are of
// one origin, every request but the host's is, until the new one has loaded.
//
// Some rules hold whatever the document: workers that belong to no page (service and shared workers) never
// start, since not all that they send would pass here; and no reload or step through the history that the
// host did not ask for sends a form's body again.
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
        bool formSubmission = false;
        // A reload or a step through the history that would send its page's body again.
        bool resends = false;
        // The next hop of a navigation that has been let through; it sends only what its method carries.
        bool hop = false;
        // A navigation of the whole page that the host asked for, or a hop of one.
        bool hostAsked = false;
        // The origin of the document that made it, as Origins writes one; empty for the engine's own.
        QString initiator;
    };

    // What a call's actions sent while it acted.
    struct Tally {
        int sent = 0;    // requests that send something, all to a trusted origin
        int blocked = 0; // requests of any kind that were stopped
    };

    Guard guard() const { return m_guard; }

    // Decides, and counts the request as gone or stopped. The engine asks for a navigation before it starts
    // it, and that is when it is decided and counted; a hop of one, before the engine follows it, only
    // whether it may go there, as what it sends is known only when its request comes.
    bool admits(const Request& request);
    bool letsFollow(const Request& hop);
    // The request of a navigation that was admitted before it started: it goes, unless it would send a body
    // that its page has sent before.
    bool admitsBegun(const Request& request);

    // A call of ours begins to act on the document within the trusted origins, and the guard begins; a press
    // may send one request. False, and nothing begins, when the document has a socket open to another origin:
    // a socket outlives the request that opened it, and would carry what is filled in past the gate.
    bool beginActing(const Origins& trusted, bool press);
    // Once all that the actions set off has been decided. After a press the document is held.
    Tally endActing();

    // The user pressed a key or a button, or a call of ours that names no places acts.
    void release();
    // Another document, of this origin, has replaced the one in the main frame.
    void documentReplaced(const QString& origin);
    // The main frame's load has ended. Until then, the document that was left is still being left: what it
    // sends then comes to the engine only after the new one has begun, and from the same origin too.
    void documentLoaded();
    // The page's process is gone. What its frames still send is judged as a left document's.
    void pageEnded();
    // The page is being closed for good: from now on nothing of it goes anywhere, whatever its state.
    void close();

private:
    struct Rules {
        Guard guard = Guard::Open;
        Origins trusted;
    };

    static bool sends(const Request& request);
    bool allows(const Request& request) const;
    bool allowsUnder(const Rules& rules, const Request& request) const;

    bool m_closed = false;
    Guard m_guard = Guard::Open;
    Origins m_trusted;
    bool m_acting = false;
    bool m_press = false;
    // Whether the document on which the call acts still stands.
    bool m_actedOn = false;
    Tally m_tally;
    // The origins to which the document's page has opened sockets.
    QStringList m_sockets;
    // Those of the document that was left, for what it still sends; and the origin of the one that replaced
    // it.
    std::optional<Rules> m_left;
    bool m_leaving = false;
    QString m_current;
};

} // namespace zq
