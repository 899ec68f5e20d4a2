#pragma once

#include "platform/database/database.h"
#include "platform/database/dialect/term.h"
#include "platform/database/dialect/tokens.h"
#include "platform/runtime/dates.h"

#include <QStringList>

#include <deque>

namespace zq::db {

// A table as one statement uses it.
struct Source {
    QString name; // its alias, or else its own name
    QString foldedName;
    std::shared_ptr<const Table> table;
    std::string label; // the alias that the translation gives it

    std::string sql() const { return table->sql + " AS " + label; }
    Term term(const Column& column) const;
};

struct Output {
    Term term;
    QString alias;
    QString sourceName; // of a column that "*" stands for
};

struct Selection {
    bool distinct = false;
    std::vector<Output> outputs;
    std::string clauses;
    std::optional<Source> soleSource; // where each row is one row of one table

    std::string sql() const;
};

// Reads expressions and SELECT statements by their grammar, resolves each name against the catalogue and
// writes them in the engine's SQL. Nothing of the text reaches the engine but what was understood.
class Parser {
public:
    // Date() and Now() read the clock once for the statement.
    Parser(const QString& statement, const Parameters& parameters, Catalogue& catalogue, const Clock& clock);

    TokenReader& tokens() { return m_tokens; }

    Term expression() { return operation(0); }
    Selection selection();
    // " WHERE …", or nothing where the statement has no such clause.
    std::string whereClause();
    // Reads a table's name and makes its columns known to the expressions that follow.
    Source source();
    // Nothing but one ";" may follow.
    void finish();

private:
    struct Scope {
        std::vector<Source> sources;
        std::vector<Output> outputs;
        Terms groups;
        QStringList ungrouped; // the columns used outside of any aggregate or grouping expression
        bool aggregates = false;

        // All of them when there is no name.
        std::vector<const Source*> sourcesNamed(const std::optional<QString>& name) const;
        std::optional<std::size_t> outputNamed(const QString& alias) const;
    };

    // Bounds the recursion, which hostile text could otherwise drive until the stack overflows.
    class Nesting {
    public:
        explicit Nesting(int& depth);
        ~Nesting() { --m_depth; }
        Q_DISABLE_COPY_MOVE(Nesting)

    private:
        int& m_depth;
    };

    Term operation(int weakestRank);
    Term operand();
    Term literal();
    Term call();
    Term moment();
    Term comparison(const Term& left);
    Term between(const Term& left);
    Term membership(const Term& left);
    Term like(const Term& left);
    Term reference();
    Terms expressionList();
    void settle(const Term& term, qsizetype ungroupedBefore);

    std::optional<std::size_t> findClause(std::string_view key) const;
    std::string fromClause();
    std::string joins();
    std::string enclosedJoins();
    std::string joinOperand(bool first);
    std::vector<Output> outputs();
    void addAllColumns(std::vector<Output>& list, const std::optional<QString>& sourceName);
    std::string groupClause();
    std::string orderClause();
    std::string orderKey();
    Scope& scope() { return m_scopes.back(); }

    TokenReader m_tokens;
    const Parameters& m_parameters;
    Catalogue& m_catalogue;
    const Clock& m_clock;
    std::optional<QDateTime> m_moment;
    std::deque<Scope> m_scopes{1}; // the innermost last
    int m_sourceCount = 0;
    int m_depth = 0;
};

} // namespace zq::db
