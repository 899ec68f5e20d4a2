#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zq::demo {

struct Request {
    // "WEBSOCKET" for a socket's opening, and "MESSAGE" for each text that it carries, in the field "data".
    QString method;
    QString path;                              // whole, from the first "/" up to the query
    QList<std::pair<QString, QString>> fields; // of the query and the posted form, in order
    QMap<QString, QString> cookies;

    // The first value of that name; empty when there is none.
    QString field(QStringView name) const;
    QStringList values(QStringView name) const;
};

struct Reply {
    QString html;
    int status = 200;
    QMap<QString, QString> cookies; // to be set, for the whole server
    QString location;               // with a status that redirects
    bool dropped = false;           // the connection is closed without a byte of answer
    // Any others, such as another "Content-Type" than a Shift-JIS page's.
    QList<std::pair<QString, QString>> headers;

    static Reply notFound();
};

// A web server on loopback that speaks Shift-JIS, as the real sites do. At every path it also takes a
// WebSocket, which answers each text with the same text.
class PracticeServer {
public:
    // Called on the server's threads, several at a time.
    using Site = std::function<Reply(const Request&)>;

    // Port 0 takes a free one. Fails when the port is taken. Another loopback address, such as 127.0.0.2,
    // stands for another site.
    explicit PracticeServer(int port = 0, QString address = "127.0.0.1");
    // Waits for the replies under way, so whatever a site uses must outlive the server.
    ~PracticeServer();

    // A request goes to the site with the longest prefix of its path: "/", "/info/", or one page.
    // Mounting a prefix again replaces its site.
    void mount(const QString& prefix, Site site);
    void mountPage(const QString& path, const QString& html);

    int port() const;
    QString url(const QString& path = "/") const;

    // In the order of their arrival, recorded before they are answered.
    QList<Request> requests() const;
    QList<Request> requestsTo(QStringView path) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace zq::demo
