#include "demo/practice_server.h"

#include "platform/runtime/cp932.h"
#include "platform/runtime/error.h"

#include <httplib.h>

#include <QCryptographicHash>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <thread>

namespace zq::demo {
namespace {

QString decodeField(QByteArray encoded);
void addFields(Request& request, const QByteArray& form);

// The opening of a WebSocket, as a real server takes it: the upgrade must be asked for in both headers.
struct SocketOpening {
    QByteArray target;
    QByteArray key;
    qsizetype length = 0; // of the head, up to and with its blank line

    static std::optional<SocketOpening> in(const QByteArray& head)
    {
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0)
            return {};
        SocketOpening opening{.length = end + 4};
        bool upgrade = false, connection = false;
        const QList<QByteArray> lines = head.left(end).split('\n');
        opening.target = lines.value(0).split(' ').value(1);
        for (const QByteArray& line : lines.mid(1)) {
            const QByteArray name = line.left(line.indexOf(':')).trimmed().toLower();
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            if (name == "upgrade")
                upgrade = value.toLower() == "websocket";
            else if (name == "connection")
                connection = std::ranges::any_of(value.toLower().split(','), [](const QByteArray& token) {
                    return token.trimmed() == "upgrade";
                });
            else if (name == "sec-websocket-key")
                opening.key = value;
        }
        if (!upgrade || !connection || opening.key.isEmpty())
            return {};
        return opening;
    }
};

bool receiveAll(socket_t socket, char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = recv(socket, bytes, size, 0);
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool sendAll(socket_t socket, const QByteArray& bytes)
{
    return send(socket, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) ==
           bytes.size();
}

QByteArray frame(int opcode, const QByteArray& payload)
{
    QByteArray bytes(1, static_cast<char>(0x80 | opcode));
    if (payload.size() < 126) {
        bytes.append(static_cast<char>(payload.size()));
    } else {
        bytes.append(static_cast<char>(126));
        bytes.append(static_cast<char>(payload.size() >> 8)).append(static_cast<char>(payload.size() & 0xff));
    }
    return bytes + payload;
}

// Answers one request for each connection, since an idle one would hold up the end of the server, and lets
// a handler cut the connection that it is answering. A WebSocket is served here, as the library has none.
class Server final : public httplib::Server {
public:
    explicit Server(std::function<void(const Request&)> record) : m_record(std::move(record)) {}

    static void dropConnection() { shutdown(connection, SHUT_RDWR); }

private:
    bool process_and_close_socket(socket_t socket) override
    {
        connection = socket;
        if (const auto opening = SocketOpening::in(peekHead(socket))) {
            serveSocket(socket, *opening);
        } else {
            const auto serve = [this](httplib::Stream& stream) {
                bool closed = false;
                return process_request(stream, true, closed, nullptr);
            };
            httplib::detail::process_client_socket(socket, read_timeout_sec_, 0, write_timeout_sec_, 0,
                                                   serve);
        }
        dropConnection();
        close(socket);
        return true;
    }

    // What has arrived of the request's head, left for whoever reads it.
    static QByteArray peekHead(socket_t socket)
    {
        QByteArray head(8192, Qt::Uninitialized);
        for (int round = 0; round < 1000; ++round) {
            pollfd readable{socket, POLLIN, 0};
            if (poll(&readable, 1, 5000) <= 0)
                return {};
            const ssize_t got = recv(socket, head.data(), static_cast<std::size_t>(head.size()), MSG_PEEK);
            if (got <= 0)
                return {};
            const QByteArray seen = head.left(got);
            if (seen.contains("\r\n\r\n") || got == head.size())
                return seen;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return {};
    }

    void serveSocket(socket_t socket, const SocketOpening& opening)
    {
        QByteArray head(static_cast<int>(opening.length), Qt::Uninitialized);
        if (!receiveAll(socket, head.data(), static_cast<std::size_t>(head.size())))
            return;
        const qsizetype query =
            opening.target.contains('?') ? opening.target.indexOf('?') : opening.target.size();
        Request request{"WEBSOCKET", QString::fromLatin1(opening.target.left(query))};
        addFields(request, opening.target.mid(query + 1));
        m_record(request);
        const QByteArray accept =
            QCryptographicHash::hash(opening.key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                     QCryptographicHash::Sha1)
                .toBase64();
        if (!sendAll(socket,
                     "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Accept: " +
                         accept + "\r\n\r\n"))
            return;
        for (;;) {
            unsigned char start[2];
            if (!receiveAll(socket, reinterpret_cast<char*>(start), 2))
                return;
            const int opcode = start[0] & 0x0f;
            quint64 length = start[1] & 0x7f;
            if (length >= 126) {
                unsigned char extended[8];
                const std::size_t size = length == 126 ? 2 : 8;
                if (!receiveAll(socket, reinterpret_cast<char*>(extended), size))
                    return;
                length = 0;
                for (std::size_t i = 0; i < size; ++i)
                    length = length << 8 | extended[i];
            }
            if (length > 1 << 20)
                return;
            char mask[4] = {};
            if ((start[1] & 0x80) && !receiveAll(socket, mask, 4))
                return;
            QByteArray payload(static_cast<qsizetype>(length), Qt::Uninitialized);
            if (!receiveAll(socket, payload.data(), static_cast<std::size_t>(length)))
                return;
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
            if (opcode == 8) {
                sendAll(socket, frame(8, payload.left(2)));
                return;
            }
            if (opcode == 9) {
                sendAll(socket, frame(10, payload));
            } else if (opcode == 1) {
                Request message{"MESSAGE", request.path, {{"data", QString::fromUtf8(payload)}}};
                m_record(message);
                if (!sendAll(socket, frame(1, payload)))
                    return;
            }
        }
    }

    std::function<void(const Request&)> m_record;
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

    QString type = "text/html; charset=Shift_JIS";
    for (const auto& [name, value] : reply.headers) {
        if (name.compare(u"Content-Type", Qt::CaseInsensitive) == 0)
            type = value;
        else
            raw.set_header(name.toStdString(), value.toStdString());
    }

    // Given as a plain text, the page would be compressed, which takes longer than loading it.
    const QByteArray page = cp932::encode(reply.html) + '\n';
    raw.set_content_provider(page.size(), type.toStdString(),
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
    Server server{[this](const Request& request) {
        const std::scoped_lock lock(mutex);
        requests.append(request);
    }};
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
