#pragma once

#include "platform/browser/origins.h"

#include <QByteArray>
#include <QUrl>

namespace zq {

// What may leave the browser. The engine hands every request of the page to it, of every kind and from every
// frame and worker, and each hop of a redirect again; a navigation's redirect also before it follows it. It
// decides alone whether the request goes.
//
// While a member of ours acts with the page bounded to trusted origins, and from then on while the document
// that it filled in stands, nothing goes anywhere else; and a script's request (not a form's) sends nothing
// even there, since the engine does not reliably stop a redirect of one. During a press at most one request
// that sends something (a body, or a form by GET) goes out; after the press, the document sends nothing more
// of the kind until it is left, we act again, or the user presses a key or a button. What the host asks for
// itself (navigating, the history) always goes: it leaves the document, and with it what was filled in.
class RequestGate {
public:
    enum class Kind { Page, Frame, Other };

    struct Request {
        QUrl url;
        QByteArray method = "GET";
        Kind kind = Kind::Other;
        bool formSubmission = false;
        // A navigation of the whole page that the host asked for.
        bool hostAsked = false;
    };

    // What a call's actions sent while it acted.
    struct Tally {
        int sent = 0;    // requests that send something, all to a trusted origin
        int blocked = 0; // requests of any kind that were stopped
    };

    // Decides, and counts the request as gone or stopped.
    bool admits(const Request& request);
    // Whether it would go, as the engine asks before a navigation starts; counted only when it would not,
    // since the engine hands the navigation to admits as well.
    bool letsStart(const Request& request);

    // A call of ours begins to act on the page within the trusted origins; a press may send one request.
    void beginActing(const Origins& trusted, bool press);
    // Once all that the actions set off has been decided. A press, or a call in which the page had its say
    // (held), leaves the page sending nothing more by itself.
    Tally endActing(bool held);

    // The user pressed a key or a button, or a call of ours that names no places acts: the page may send
    // again.
    void release() { m_held = false; }
    // A load of the whole page has ended. The document is left if the engine had been let go elsewhere.
    void pageLoaded();
    void documentLeft();

private:
    static bool sends(const Request& request);
    bool allows(const Request& request) const;

    Origins m_trusted;
    bool m_acting = false;
    bool m_press = false;
    bool m_guarded = false;
    bool m_held = false;
    bool m_leaving = false;
    Tally m_tally;
};

} // namespace zq
