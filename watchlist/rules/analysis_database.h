#pragma once

#include "family/database_opening.h"

namespace zq::watchlist {

// The analysis tool's database, open for the life of the program. Until it is, every use fails with error 91.
class AnalysisDatabase {
public:
    // The clock gives the conditions' Date() and Now().
    AnalysisDatabase(OwErrLog& log, const Clock& clock)
        : m_log(log), m_workspace(db::usualReadPatience, clock)
    {
    }

    // A failure is reported and gives false. A file that another program holds is tried ten times.
    bool DBOpn(const QString& path, IfMissing ifMissing);

    // Read-only and updatable record sets. A failure is reported under the routine's name and then goes on
    // to the caller, who can tell the user its cause.
    db::RecordSet TBOpr(const QString& query, db::Reading reading = db::Reading::Whole) const;
    db::RecordSet TBOpn(const QString& query) const;

    // The texts in a query's first column, without the Nulls.
    QStringList readTexts(const QString& query) const;

    // For statements, and for queries whose failure is the caller's alone to report.
    const db::Database& direct() const { return m_database; }
    db::Workspace& workspace() { return m_workspace; }

private:
    OwErrLog& m_log;
    db::Workspace m_workspace;
    db::Database m_database;
};

} // namespace zq::watchlist
