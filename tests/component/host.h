#pragma once

#include "component/facade/wagerlink.h"
#include "demo/practice_server.h"
#include "tests/support/support.h"

#include <deque>

namespace zq::automation {
void PrintTo(const Variant& value, std::ostream* out);
} // namespace zq::automation

namespace zq::wagerlink {

// The named properties of an object as texts, with "|" between them.
QString describe(const Variant& object, const QStringList& properties);
// The same for each item of a Collection.
QStringList describeEach(const Variant& collection, const QStringList& properties);

// A host with one facade, whose two roots are "/" and "/info/" of a server of its own.
class HostTest : public testing::Test {
protected:
    HostTest();

    // Lets the facade go, and makes another as the first was made.
    void renewFacade();

    Variant call(const QString& member, std::vector<Variant> arguments = {});
    bool succeeds(const QString& member, std::vector<Variant> arguments = {});

    // Waits for the next HTMLDocumentComplete that has not been taken yet.
    PGstate nextPage();
    // Calls a member that must succeed, and waits for the page that follows.
    PGstate follow(const QString& member, std::vector<Variant> arguments = {});
    PGstate open(const QString& path);
    PGstate show(const QString& html);

    // Loads one more page. Whatever the browser was still going to send has then been sent or dropped.
    void settle();

    QString fieldValue(QStringView form, QStringView field);
    // "name=value&name=value" for each request to the path.
    QStringList sentTo(QStringView path) const;

    demo::PracticeServer server;
    std::shared_ptr<test::RecordedMessageBoxes> boxes;
    Ref<clsWagerlink> link;
    std::deque<PGstate> pages;

private:
    int m_shown = 0;
};

} // namespace zq::wagerlink
