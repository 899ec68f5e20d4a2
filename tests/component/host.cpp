/*
 * Drives one facade against a local server and turns its asynchronous page events into plain
 * return values. The facade's handler appends the state of a finished page to a queue, and
 * nextPage takes the states off in order of arrival. A helper that starts a navigation therefore
 * takes one state with it; a state left behind would be mistaken for the answer to the next step,
 * which is why settle ends by emptying the queue.
 */
#include "tests/component/host.h"

namespace zq::automation {

void PrintTo(const Variant& value, std::ostream* out)
{
    if (value.kind() == Variant::Kind::Object)
        *out << (value.toObject() ? value.toObject()->classInfo().name() : "no object");
    else
        *out << '"' << value.toText().toStdString() << "\" of kind " << static_cast<int>(value.kind());
}

} // namespace zq::automation

namespace zq::wagerlink {

QString describe(const Variant& object, const QStringList& properties)
{
    QStringList texts;
    for (const QString& property : properties)
        texts << object.toObject()->call(property).toText();
    return texts.join(u'|');
}

QStringList describeEach(const Variant& collection, const QStringList& properties)
{
    QStringList texts;
    for (const Variant& item : collection.toObject<Collection>()->items())
        texts << describe(item, properties);
    return texts;
}

HostTest::HostTest() : boxes(std::make_shared<test::RecordedMessageBoxes>("ZqWagerlink"))
{
    renewFacade();
}

void HostTest::renewFacade()
{
    // The old facade is let go before the queue is emptied, so that a state it still reports on
    // its way out cannot pass for one of the new facade's.
    link = nullptr;
    pages.clear();
    link = make<clsWagerlink>(SiteRoots{server.url("/"), server.url("/info/")}, boxes);
    link->assign("INET_ID", "AB12CD34");
    link->assign("PAT_MEMBER_NO", "12345678");
    link->assign("PASS_NO", "4321");
    link->assign("P_ARS_NO_ID", "9876");
    link->advise([this](EventId event, std::span<const Variant> arguments) {
        if (event == HTMLDocumentComplete)
            pages.push_back(static_cast<PGstate>(arguments[0].toLong()));
    });
}

Variant HostTest::call(const QString& member, std::vector<Variant> arguments)
{
    return link->call(member, std::move(arguments));
}

bool HostTest::succeeds(const QString& member, std::vector<Variant> arguments)
{
    return call(member, std::move(arguments)).toBoolean();
}

PGstate HostTest::nextPage()
{
    // A wait that runs out throws instead of returning some state, and the text tells what the
    // facade and its message boxes said last.
    if (!test::waitUntil([this] { return !pages.empty(); }))
        throw Error(errors::Internal, u"no page arrived (busy: %1, last state: %2); boxes: %3"_s.arg(
                                          succeeds("busy") ? u"yes"_s : u"no"_s, call("state").toText(),
                                          boxes->texts().join(" / ")));
    const PGstate state = pages.front();
    pages.pop_front();
    return state;
}

PGstate HostTest::follow(const QString& member, std::vector<Variant> arguments)
{
    if (!succeeds(member, std::move(arguments)))
        throw Error(errors::Internal, member + " answered False");
    return nextPage();
}

PGstate HostTest::open(const QString& path)
{
    call("Navigate", {server.url(path)});
    return nextPage();
}

PGstate HostTest::show(const QString& html)
{
    // The number goes up before it is used, so the paths are /page1.html, /page2.html and so on,
    // and a page does not take the path of an earlier one.
    const QString path = u"/page%1.html"_s.arg(++m_shown);
    server.mountPage(path, html);
    return open(path);
}

void HostTest::settle()
{
    if (!test::waitUntil([this] { return !succeeds("busy"); }))
        throw Error(errors::Internal, "the browser stays busy");
    server.mountPage("/settled.html", "<title>settled</title>");
    open("/settled.html");
    // The state that open took may belong to a page that was already under way, so more are taken
    // until the facade reports the title of the page just mounted.
    while (call("state") != Variant("settled"))
        nextPage();
    pages.clear();
}

QString HostTest::fieldValue(QStringView form, QStringView field)
{
    return link->currentPage()->withDocument(
        [&](const Document& page) { return page.form(form).item(field).value(); });
}

QStringList HostTest::sentTo(QStringView path) const
{
    // A request without fields gives an empty text, so the list is as long as the number of
    // requests.
    QStringList sent;
    for (const demo::Request& request : server.requestsTo(path)) {
        QStringList fields;
        for (const auto& [name, value] : request.fields)
            fields << name + u'=' + value;
        sent << fields.join(u'&');
    }
    return sent;
}

} // namespace zq::wagerlink
