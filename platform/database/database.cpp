/*
 * Carries the public handles over to shared connections: a query or command sets how long to wait
 * for a lock, refreshes the catalogue, is translated from the dialect against it and then runs. A
 * workspace, its connections and its transaction work through one Session, which refers to the
 * open connections weakly, so that a file can close once its last user has gone. Connections
 * written to in a transaction gather there until commit() commits them or endTransaction() rolls
 * them back.
 */
#include "platform/database/database.h"

#include "platform/database/record_set_state.h"
#include "platform/system/paths.h"

#include <QFile>
#include <QFileInfo>

namespace zq::db {
namespace {

RecordSet openRecordSet(const std::shared_ptr<Connection>& connection, const QString& source,
                        const Parameters& parameters, Purpose purpose, Reading reading = Reading::Whole)
{
    connection->waitAsReader();
    Catalogue& catalogue = connection->catalogue();
    catalogue.refresh();

    const bool wholeTable = namesTable(source);
    const QString statement = wholeTable ? "SELECT * FROM " + source : source;
    auto state = std::make_unique<RecordSet::State>(
        connection, translateQuery(statement, parameters, catalogue, purpose, connection->clock()));
    // Forward reading is tested first, so that a table opened that way by its name is not read
    // whole.
    if (reading == Reading::Forward)
        state->readForward(parameters);
    else if (!wholeTable || purpose == Purpose::Reading)
        state->read(parameters);
    return RecordSet(std::move(state));
}

// The file itself may be missing here, as create() passes through too; connect() reports that for
// open().
QString pathInExistingFolder(const QString& path)
{
    const QFileInfo file(nativePath(path));
    if (path.isEmpty() || file.isDir() || !QFileInfo(file.path()).isDir())
        throw Error(errors::InvalidDatabasePath, "データベースのパスが正しくありません。(" + path + ")");
    return file.filePath();
}

// Handles of one file share a connection, or one would wait for the lock of the other's transaction.
std::shared_ptr<Connection> connect(const std::shared_ptr<Session>& session, const QString& nativeFile)
{
    // The canonical path is empty when the file does not exist, and the same for two spellings of
    // one file, on which the sharing below depends.
    const QString path = QFileInfo(nativeFile).canonicalFilePath();
    if (path.isEmpty())
        throw Error(errors::DatabaseNotFound, "データベースが見つかりません。(" + nativeFile + ")");

    // With the expired entries gone, lock() in the loop gives a connection that can be used
    // without a test for null.
    std::erase_if(session->connections, [](const auto& connection) { return connection.expired(); });
    for (const auto& known : session->connections)
        if (auto connection = known.lock(); connection->path() == path && !connection->hasMoved())
            return connection;

    auto connection = std::make_shared<Connection>(path, session);
    session->connections.push_back(connection);
    return connection;
}

void requireOngoing(const std::shared_ptr<Session>& transaction)
{
    if (!transaction)
        throw Error(errors::NoTransaction, "トランザクションは既に終わっています。");
}

void endTransaction(Session& session) noexcept
{
    for (const auto& connection : session.written)
        connection->rollBack();
    session.written.clear();
    session.inTransaction = false;
}

} // namespace

const std::shared_ptr<Connection>& Database::connection() const
{
    if (!m_connection)
        throw Error(errors::NoObject, "データベースが開かれていません。");
    return m_connection;
}

RecordSet Database::openReadOnly(const QString& source, const Parameters& parameters) const
{
    return openRecordSet(connection(), source, parameters, Purpose::Reading);
}

RecordSet Database::openUpdatable(const QString& source, const Parameters& parameters) const
{
    return openRecordSet(connection(), source, parameters, Purpose::Changing);
}

RecordSet Database::openForwardOnly(const QString& source, const Parameters& parameters) const
{
    return openRecordSet(connection(), source, parameters, Purpose::Reading, Reading::Forward);
}

int Database::execute(const QString& statement, const Parameters& parameters) const
{
    Connection& file = *connection();
    file.waitUpTo(writePatience);
    file.catalogue().refresh();
    // The parameters are used twice: the translation takes types and constants from their values,
    // and bind() supplies the values themselves.
    Statement command(file, translateCommand(statement, parameters, file.catalogue(), file.clock()));
    command.bind(parameters);
    return file.write(command);
}

Workspace::Workspace(std::chrono::milliseconds readPatience, Clock clock)
    : m_session(std::make_shared<Session>())
{
    m_session->readPatience = readPatience;
    m_session->clock = std::move(clock);
}

Database Workspace::open(const QString& path)
{
    auto connection = connect(m_session, pathInExistingFolder(path));
    connection->probe();
    return Database(std::move(connection));
}

Database Workspace::create(const QString& path)
{
    QFile file(pathInExistingFolder(path));
    // NewOnly makes the test for an existing file and the creation one step, so a file that
    // appears meanwhile is not emptied; exists() afterwards merely picks the error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (file.exists())
            throw Error(errors::DatabaseExists, "データベースは既にあります。(" + path + ")");
        throw Error(errors::DatabaseAccessDenied,
                    "データベースを作成できません。(" + path + ") " + file.errorString());
    }
    file.close();

    Database database = open(path);
    // Writes the header, by which other programs know the file for a database.
    database.connection()->waitUpTo(writePatience);
    database.connection()->run("PRAGMA user_version = 0");
    return database;
}

Transaction::Transaction(Workspace& workspace) : m_session(workspace.m_session)
{
    // A constructor that throws runs no destructor, so the transaction already going on keeps its
    // flag and its writes.
    if (m_session->inTransaction)
        throw Error(errors::InvalidCall, "トランザクションは既に始まっています。");
    m_session->inTransaction = true;
}

Transaction::~Transaction()
{
    if (m_session)
        endTransaction(*m_session);
}

void Transaction::lock(const Database& database)
{
    requireOngoing(m_session);
    database.connection()->waitUpTo(writePatience);
    database.connection()->joinTransaction();
}

void Transaction::commit()
{
    // Emptied first, so that the destructor has nothing left to undo and a second commit() is
    // refused.
    const std::shared_ptr<Session> session = std::move(m_session);
    requireOngoing(session);
    try {
        // A connection leaves the list after its commit has succeeded, so one that fails is still
        // there to be rolled back.
        for (; !session->written.empty(); session->written.pop_back())
            session->written.back()->commit();
    } catch (...) {
        endTransaction(*session);
        throw;
    }
    endTransaction(*session);
}

} // namespace zq::db
