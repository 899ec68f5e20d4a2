#include "demo/practice_server.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

namespace zq::demo {
namespace {

// Answers one request for each connection, since an idle one would hold up the end of the server, and lets
// a handler cut the connection that it is answering.
class Server final : public httplib::Server {
public:
    static void dropConnection() { shutdown(connection, SHUT_RDWR); }

private:
    bool process_and_close_socket(socket_t socket) override
    {
        connection = socket;
        const auto serve = [this](httplib::Stream& stream) {
            bool closed = false;
            return process_request(stream, true, closed, nullptr);
        };
        const bool served = httplib::detail::process_client_socket(socket, read_timeout_sec_, 0,
                                                                   write_timeout_sec_, 0, serve);
        dropConnection();
        close(socket);
        return served;
    }

    static inline thread_local socket_t connection = -1;
};

QString decodeField(QByteArray encoded)
{
    return cp932::decode(QByteArray::fromPercentEncoding(encoded.replace('+', ' ')));
}

void addFields(Request& request, const QByteArray& form)
{
    for (const QByteArray& field : form.split('&')) {
        const qsizetype equals = field.contains('=') ? field.indexOf('=') : field.size();
        if (!field.isEmpty())
            request.fields.emplace_back(decodeField(field.left(equals)), decodeField(field.mid(equals + 1)));
    }
}

// The library's own reading of forms sorts the fields and drops repeated ones.
Request decodeRequest(const httplib::Request& raw, const QByteArray& body)
{
    Request request{QString::fromStdString(raw.method), QString::fromStdString(raw.path)};
    if (const auto query = raw.target.find('?'); query != std::string::npos)
        addFields(request, QByteArray::fromStdString(raw.target.substr(query + 1)));
    addFields(request, body);
    const QString cookies = QString::fromStdString(raw.get_header_value("Cookie"));
    for (const QString& cookie : cookies.split("; ", Qt::SkipEmptyParts))
        request.cookies[cookie.section(u'=', 0, 0)] = cookie.section(u'=', 1);
    return request;
}

void encodeReply(const Reply& reply, httplib::Response& raw)
{
    raw.status = reply.status;
    for (const auto& [name, value] : reply.cookies.asKeyValueRange())
        raw.set_header("Set-Cookie", QString(name + u'=' + value + "; Path=/").toStdString());
    if (!reply.location.isEmpty())
        raw.set_header("Location", reply.location.toStdString());

    // Given as a plain text, the page would be compressed, which takes longer than loading it.
    const QByteArray page = cp932::encode(reply.html) + '\n';
    raw.set_content_provider(page.size(), "text/html; charset=Shift_JIS",
                             [page](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(page.constData() + offset, length);
                             });
}

} // namespace

QString Request::field(QStringView name) const
{
    return values(name).value(0);
}

QStringList Request::values(QStringView name) const
{
    QStringList found;
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name)
            found.append(value);
    return found;
}

Reply Reply::notFound()
{
    return {"<title>Not Found</title><p>ページが見つかりません。", 404};
}

struct PracticeServer::State {
    Server server;
    QString address;
    int port = 0;
    std::thread listener;

    std::mutex mutex;
    std::map<QString, Site, std::greater<>> sites; // a prefix comes after those that extend it
    QList<Request> requests;

    Site receive(const Request& request)
    {
        const std::scoped_lock lock(mutex);
        requests.append(request);
        for (const auto& [prefix, site] : sites)
            if (request.path.startsWith(prefix))
                return site;
        return [](const Request&) { return Reply::notFound(); };
    }

    void answer(const httplib::Request& raw, const QByteArray& body, httplib::Response& response)
    {
        const Request request = decodeRequest(raw, body);
        const Reply reply = receive(request)(request);
        if (reply.dropped)
            Server::dropConnection();
        encodeReply(reply, response);
    }
};

PracticeServer::PracticeServer(int port, QString address) : m_state(std::make_unique<State>())
{
    m_state->address = std::move(address);
    const std::string host = m_state->address.toStdString();
    httplib::Server& server = m_state->server;
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        m_state->answer(request, {}, response);
    });
    server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& read) {
        QByteArray body;
        read([&](const char* bytes, std::size_t size) {
            body.append(bytes, static_cast<qsizetype>(size));
            return true;
        });
        m_state->answer(request, body, response);
    });

    server.set_tcp_nodelay(true);
    // The library's default would share a port that is taken.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });

    m_state->port = port == 0 ? server.bind_to_any_port(host) : server.bind_to_port(host, port) ? port : -1;
    if (m_state->port < 0)
        throw Error(errors::InvalidCall,
                    QString("Port %1 of %2 is not free").arg(port).arg(m_state->address));
    m_state->listener = std::thread([&server] { server.listen_after_bind(); });
    // Until it runs, the server would not heed being stopped.
    while (!server.is_running())
        std::this_thread::yield();
}

PracticeServer::~PracticeServer()
{
    m_state->server.stop();
    m_state->listener.join();
}

void PracticeServer::mount(const QString& prefix, Site site)
{
    const std::scoped_lock lock(m_state->mutex);
    m_state->sites[prefix] = std::move(site);
}

void PracticeServer::mountPage(const QString& path, const QString& html)
{
    mount(path, [html](const Request&) { return Reply{html}; });
}

int PracticeServer::port() const
{
    return m_state->port;
}

QString PracticeServer::url(const QString& path) const
{
    return QString("http://%1:%2").arg(m_state->address).arg(port()) + path;
}

QList<Request> PracticeServer::requests() const
{
    const std::scoped_lock lock(m_state->mutex);
    return m_state->requests;
}

QList<Request> PracticeServer::requestsTo(QStringView path) const
{
    QList<Request> found = requests();
    found.removeIf([&](const Request& request) { return request.path != path; });
    return found;
}

} // namespace zq::demo
