/*
 * Opens the analysis database with retries and runs queries against it. TBOpr and TBOpn log a
 * failure and rethrow it; readTexts opens its rows through TBOpr and so shares that logging.
 */
#include "watchlist/rules/analysis_database.h"

#include <QStringList>

namespace zq::watchlist {

bool AnalysisDatabase::DBOpn(const QString& path, IfMissing ifMissing)
{
    const OpenRetries retries{
        .errors = {errors::DatabaseInUse, errors::DatabaseLocked, errors::DatabaseHeldExclusively},
        .attempts = 10};
    return m_log.trap("DBOpn",
                      [&] { m_database = openWithRetries(m_workspace, m_log, path, ifMissing, retries); });
}

db::RecordSet AnalysisDatabase::TBOpr(const QString& query, db::Reading reading) const
{
    try {
        return reading == db::Reading::Forward ? m_database.openForwardOnly(query)
                                               : m_database.openReadOnly(query);
    } catch (const Error& error) {
        m_log.Report(error, "TBOpr");
        throw;
    }
}

db::RecordSet AnalysisDatabase::TBOpn(const QString& query) const
{
    try {
        return m_database.openUpdatable(query);
    } catch (const Error& error) {
        // An invalid pattern goes to the caller unlogged. Other errors get two entries, the second
        // carrying the query text in place of a description.
        if (error.number() != errors::InvalidPattern) {
            m_log.Report(error, "TBOpn");
            m_log.Report({error.number(), query}, "TBOpn");
        }
        throw;
    }
}

QStringList AnalysisDatabase::readTexts(const QString& query) const
{
    QStringList texts;
    // Only the opening is covered by TBOpr's logging; an error while stepping through the rows
    // reaches the caller unlogged.
    for (db::RecordSet rows = TBOpr(query); !rows.atEnd(); rows.moveNext())
        if (const db::Value value = rows.value(0); !value.isNull())
            texts += value.text();
    return texts;
}

} // namespace zq::watchlist
