/*
 * Checks the document model that hosts use on a loaded page: how text is rendered, how nodes,
 * tables and forms are walked, filled and submitted, and which failures come out as which errors.
 * A test shows a small page, works on it inside withDocument and then looks at the page again or
 * at the requests that the practice server recorded. The last two tests limit a call to given
 * origins through withDocumentSending and sendOnlyTo, and compare the returned account of sent,
 * blocked and refused work with what truly arrived.
 */
#include "platform/browser/origins.h"
#include "tests/platform/browser/browser_fixture.h"

#include <QUrl>

namespace zq {
namespace {

using test::errorOf;
using DocumentModel = test::BrowserFixture;

TEST_F(DocumentModel, RendersTextAsTheOlderBrowsersDid)
{
    // Pairs of body HTML and expected text. Cells of a row run together, while rows, blocks and br
    // are parted by a single "\r\n"; white space between table tags vanishes. So the first table's
    // header cells give "枠番馬番" and its data cells, 1 and 2, give "12" on the next line. Script,
    // style and comments add nothing, and pre keeps its spaces.
    const std::pair<QString, QString> cases[] = {
        {"<table>\n <tr>\n  <th>枠番</th>\n  <th> 馬番 </th>\n </tr>\n <tr><td>1<td>2</table>",
         "枠番馬番\r\n12"},
        {"<table><tr><td>\n<table><tr><td>a<tr><td>b</table>\n<td>c</table>", "a\r\nbc"},
        {"<table><tr><td>&nbsp;</table>", " "},
        {"\n <b>IPAT</b>\n <b>ログイン</b>　\n", "IPAT ログイン　"},
        {"a <br> b<p>c</p>\n<p>d</p>e<table><tr><td>f</table>", "a\r\nb\r\nc\r\nd\r\ne\r\nf"},
        {"a<script>var b;</script><!-- c --><style>d {}</style>", "a"},
        {"<pre>1  2\n3</pre>", "1  2\r\n3"},
    };
    for (const auto& [html, text] : cases) {
        show("<body>" + html);
        EXPECT_EQ(bodyText(), text) << html;
    }
}

TEST_F(DocumentModel, WalksNodesTablesScriptsAndLinks)
{
    show(R"(<title>表</title><script>var a = "<b>";</script><body>
        出走頭数：16頭
        <table>
          <thead><tr><th colspan=2>head</th></tr></thead>
          <tr><td>
            <table><tr><td>inner</td></tr></table>
          </td><td></td></tr>
        </table>
        <a name=top>anchor</a> <a href=/next>link</a>
    )");
    browser->withDocument([&](const Document& page) {
        EXPECT_EQ(page.nameProp(), "表");
        EXPECT_EQ(page.url(), server.url("/page"));
        EXPECT_EQ(page.scripts()[0].text(), R"(var a = "<b>";)");
        // Only an anchor with href is a link, so the one named "top" is not counted.
        ASSERT_EQ(page.links().length(), 1);
        EXPECT_EQ(page.links()[0].innerText(), "link");

        // The text, the table and the two anchors. White space that stands alone between elements
        // makes no node in this model, though the engine's own tree has such nodes.
        EXPECT_EQ(page.body().childNodes().length(), 4);
        EXPECT_EQ(page.body().firstChild().text(), " 出走頭数：16頭 ");
        const Node table = page.body().children()[0];
        // Rows and cells of the inner table are not counted with the outer one: two rows, one in
        // thead and one in the implied tbody, and three cells, one of them spanning two columns.
        EXPECT_EQ(table.rows().length(), 2);
        EXPECT_EQ(table.lastChild().rows().length(), 1);
        ASSERT_EQ(table.cells().length(), 3);
        EXPECT_EQ(table.cells()[0].colSpan(), 2);
        EXPECT_EQ(table.cells()[1].firstChild().nodeName(), "TABLE");
        EXPECT_FALSE(table.cells()[2].firstChild());

        // Going past the last cell ends in NoObject, while asking an existing element for
        // something that its kind lacks ends in NoSuchMember.
        EXPECT_EQ(errorOf([&] { table.cells()[3].innerText(); }), errors::NoObject);
        EXPECT_EQ(errorOf([&] { table.cells()[0].rows(); }), errors::NoSuchMember);
        EXPECT_EQ(errorOf([&] { table.value(); }), errors::NoSuchMember);
    });
}

TEST_F(DocumentModel, FillsAFormWhateverItsFieldsAreCalledAndHold)
{
    // Quotes, a backslash, a closing script tag, a template expression, a %1 marker and the
    // separators of form encoding: each would spoil the value if it were pasted unescaped into a
    // script, a format string or a request body.
    const QString text = R"(表ソ'"\</script>${a}`%1 &=+)";
    // In the DOM, controls named name, action, submit or firstChild hide the form's own properties
    // of those names. The model must still reach the real ones, or setAction and submit below
    // would hit an input instead.
    show(R"(<table><form name=f action=/wrong method=post target=other><tr><td>
        <input name=name><input name=action value=a><input name=submit value=s><input name=firstChild>
        <input type=CHECKBOX name=box value=1 checked><input type=checkbox name=box value=2>
        <select name=list><option value=x>one<optgroup><option value=y> two </optgroup></select>
        </td></tr></form></table>)");
    load([&] {
        browser->withDocument([&](const Document& page) {
            // Names are matched by case, so "F" does not find the form "f".
            EXPECT_FALSE(page.form(u"F"));
            const Node form = page.form(u"f");
            form.item(u"name").setValue(text);
            // Unchecks the first box, and the next step checks the second of the same name, so
            // only box=2 is sent. The type is found in lower case although the page writes
            // CHECKBOX.
            form.elementWithValue(u"checkbox", u"1").setChecked(false);
            form.elements().named(u"box")[1].setChecked(true);
            const Node list = form.elementNamed(u"select-one", u"list");
            EXPECT_EQ(list.options()[1].text(), "two");
            list.options()[1].select();
            EXPECT_EQ(list.value(), "y");
            // Relative to /page, "right" resolves to /right. The target "other" is cleared as
            // well, so nothing of the form's original destination remains.
            form.setAction("right");
            form.setTarget("");
            form.submit();
        });
    });
    // The fields go out in document order. The untouched firstChild is sent empty, and the list
    // sends y, the value of its second option, although that option sits in an optgroup.
    const QList<std::pair<QString, QString>> fields = {{"name", text},     {"action", "a"}, {"submit", "s"},
                                                       {"firstChild", ""}, {"box", "2"},    {"list", "y"}};
    EXPECT_EQ(server.requestsTo(u"/right").value(0).fields, fields);
}

TEST_F(DocumentModel, AHandlerThatSubmitsAndASubmitAreOneRequest)
{
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        show(
            R"(<form name=s action=/vote method=post onsubmit="this.u.value = 'set'; this.submit(); return false">
            <input name=u></form>)");
        load([&] {
            browser->withDocument([&](const Document& page) {
                // The handler sets the field, submits and returns false, yet onsubmit() is true:
                // the result tells that there was a handler, not what it returned.
                EXPECT_TRUE(page.form(u"s").onsubmit());
                // A nested withDocument on the same browser works on the same page. The form is
                // already on its way by then, so this submit must not add a request: ten rounds
                // have to give exactly ten votes.
                browser->withDocument([](const Document& same) { same.submitFirst(u"s"); });
            });
        });
    }
    const auto votes = server.requestsTo(u"/vote");
    ASSERT_EQ(votes.size(), rounds);
    EXPECT_EQ(votes[0].field(u"u"), "set");
}

TEST_F(DocumentModel, KeepsWhatWasDoneBeforeAFailureAndDoesNothingAfterIt)
{
    show(R"(<form name=s action=/vote onsubmit="this.remove();">
        <input name=a onchange="form.b.value = value + '!'"><input name=b></form>)");
    // Returns the error that leaves withDocument, so a failure in the middle of the work can be
    // compared with an error code.
    const auto onForm = [&](const std::function<void(const Node&)>& work) {
        return errorOf([&] { browser->withDocument([&](const Document& page) { work(page.form(u"s")); }); });
    };

    // The change handler copies "1" into b as "1!". Then the absent field stops the call with
    // NoObject. The next call still finds "1!" in b, so a failure does not undo earlier steps.
    EXPECT_EQ(onForm([](const Node& form) {
                  form.item(u"a").setValue("1");
                  EXPECT_TRUE(form.item(u"a").onchange());
                  EXPECT_FALSE(form.item(u"a").onclick());
                  form.item(u"absent").setValue("2");
              }),
              errors::NoObject);
    // The submit handler removes the form from the page, so the submit that follows has nothing to
    // send and fails with BrowserFailure. No vote may reach the server.
    EXPECT_EQ(onForm([](const Node& form) {
                  EXPECT_EQ(form.item(u"b").value(), "1!");
                  form.onsubmit();
                  form.submit();
              }),
              errors::BrowserFailure);

    // The failed submit must not leave the browser waiting for a page, and the next page must work
    // as usual.
    EXPECT_FALSE(browser->busy());
    show("<a href=/next>next</a>");
    load([&] { browser->withDocument([](const Document& page) { page.links()[0].click(); }); });
    EXPECT_EQ(browser->locationUrl(), server.url("/next"));
    EXPECT_TRUE(server.requestsTo(u"/vote").isEmpty());
}

// The acting script checks a credential's form against the origins that it is handed, in the engine's own
// writing of an address; the gate checks requests by Origins. Both must draw the line in the same place.
TEST_F(DocumentModel, WritesACredentialOnlyIntoAFormThatGoesWhereOriginsAllow)
{
    const QString here = server.url();
    const QUrl own(here);
    const QString port = QString::number(own.port());
    const QString trustedFile = QUrl::fromLocalFile("/tmp/zq-trusted.html").toString();
    Origins trusted;
    trusted.add(own);
    trusted.add(QUrl(trustedFile));
    // Each action with whether it stays inside the trusted origins. An empty action means the
    // page's own address; letter case and a user name do not change the origin, and a file is told
    // by its path without query or fragment. Another scheme, host or port is outside, so localhost
    // does not stand in for 127.0.0.1.
    const std::pair<QString, bool> actions[] = {
        {"", true},
        {"/x/../y?z#w", true},
        {server.url("/x"), true},
        {here.toUpper() + "/x", true},
        {"http://user@127.0.0.1:" + port + "/x", true},
        {trustedFile + "?a#b", true},
        {"http://localhost:" + port + "/x", false},
        {"https://127.0.0.1:" + port + "/x", false},
        {"http://127.0.0.1:" + QString::number(own.port() + 1) + "/x", false},
        {"http://[::1]:" + port + "/x", false},
        {QUrl::fromLocalFile("/tmp/zq-other.html").toString(), false},
        {"data:text/html,x", false},
    };
    for (const auto& [action, allowed] : actions) {
        SCOPED_TRACE(action.toStdString());
        show("<form name=s action=\"" + action + "\"><input name=a>");
        // fillIn is the guarded way of writing a value. The callback also returns the action as
        // the engine resolved it, so that Origins judges the very address that the script saw.
        const auto [resolved, sending] = browser->withDocumentSending([&](const Document& document) {
            document.sendOnlyTo(trusted);
            const Node form = document.form(u"s");
            form.item(u"a").fillIn("secret");
            return form.action();
        });
        // Three signs must agree: what Origins says of the address, whether the write was reported
        // as refused, and whether the field holds the value or is still empty.
        EXPECT_EQ(trusted.contains(resolved), allowed) << resolved.toStdString();
        EXPECT_EQ(sending.refused, !allowed);
        EXPECT_EQ(browser->withDocument(
                      [](const Document& document) { return document.form(u"s").item(u"a").value(); }),
                  allowed ? "secret" : "");
    }
}

// Of what one press sets off, the page's handler included, none goes outside the origins, and the caller
// learns how much went out and how much was stopped.
TEST_F(DocumentModel, SendsOnlyWhereTheCallAllowsAndTellsWhatWent)
{
    // A second server on another loopback address, and therefore another origin, that records its
    // own votes.
    demo::PracticeServer elsewhere(0, "127.0.0.2");
    Origins here;
    here.add(QUrl(server.url()));
    const QString away = elsewhere.url("/vote");
    const QString byScript = "{method: 'POST', body: new URLSearchParams(new FormData(this))}";
    const struct {
        QString page;
        // Whether the call names the allowed origins. Where it does not, both expected counts are
        // 0 although a vote does go out, because nothing is counted for such a call.
        bool bounded;
        int sent;
        int blocked;
        bool loads = false; // a page, which the next case must not overtake
    } cases[] = {
        // First, as a site whose page has been guarded sends to no other, and its script sends nothing, for
        // the session's life.
        {"<form name=s action=/vote onsubmit=\"fetch(action, " + byScript +
             "); return false\"><input name=a>",
         false, 0, 0},
        {"<form name=s action=" + away + "><input name=a>", false, 0, 0, true},
        {"<form name=s action=/vote><input name=a>", true, 1, 0, true},
        {"<form name=s action=" + away + "><input name=a>", true, 0, 1},
        {"<base href=" + elsewhere.url() + "><form name=s action=vote><input name=a>", true, 0, 1},
        {"<form name=s action=/vote onsubmit=\"return false\"><input name=a>", true, 0, 0},
        {"<form name=s action=/vote onsubmit=\"fetch(action, " + byScript +
             "); return false\"><input name=a>",
         true, 0, 1},
        {"<form name=s action=/vote onsubmit=\"fetch(action, " + byScript + ")\"><input name=a>", true, 1, 1,
         true},
        {"<form name=s action=/vote onsubmit=\"fetch('" + away + "', " + byScript + ")\"><input name=a>",
         true, 1, 1, true},
        {"<form name=s action=/vote onsubmit=\"action = '" + away + "'\"><input name=a>", true, 0, 1},
    };
    // The votes due at both servers so far. An unbounded case adds one although its reported count
    // is 0; a bounded case adds what it reports as sent. Over the table this gives 1, 2, 3, 3, 3,
    // 3, 3, 4, 5, 5.
    int expected = 0;
    for (const auto& [page, bounded, sent, blocked, loads] : cases) {
        SCOPED_TRACE(page.toStdString());
        show(page);
        const int documentsBefore = documents;
        const auto [found, sending] =
            browser->withDocumentSending([&, bounded = bounded](const Document& document) {
                // Comes before the page is touched, so that the handlers set off by the calls
                // below already run under the limit.
                if (bounded)
                    document.sendOnlyTo(here);
                const Node form = document.form(u"s");
                form.item(u"a").setValue("1");
                // A handler that returns false cancels the submit that follows, which is why the
                // case with only "return false" sends and blocks nothing. A handler that rewrites
                // the action is caught too, since the address counts as it stands when the form
                // goes.
                form.onsubmit();
                form.submit();
                return true;
            });
        EXPECT_TRUE(found);
        EXPECT_EQ(sending.requests, sent);
        EXPECT_EQ(sending.blocked, blocked);
        expected += bounded ? sent : 1;
        // Waits for at least the expected total, since votes arrive after the call has returned.
        // The exact counts at the end would reveal one too many.
        ASSERT_TRUE(test::waitUntil([&] {
            return server.requestsTo(u"/vote").size() + elsewhere.requestsTo(u"/vote").size() >= expected;
        }));
        // As a host waits for the page that a vote brings: a load of its own, while that one is under way,
        // can leave the engine with neither.
        if (loads) {
            ASSERT_TRUE(test::waitUntil([&] { return documents > documentsBefore && !browser->busy(); }));
        }
    }

    // Nothing at all is done to a page outside them.
    elsewhere.mountPage("/page", "<form name=s action=/vote><input name=a></form>");
    load([&] { browser->navigate(elsewhere.url("/page")); });
    // The page's origin is not among those allowed, so the steps after sendOnlyTo have no effect
    // and raise no error: nothing is sent and the field stays empty.
    const Sending outside = browser
                                ->withDocumentSending([&](const Document& document) {
                                    document.sendOnlyTo(here);
                                    document.form(u"s").item(u"a").setValue("1");
                                    document.form(u"s").submit();
                                    return true;
                                })
                                .second;
    EXPECT_EQ(outside.requests, 0);
    EXPECT_EQ(browser->withDocument(
                  [](const Document& document) { return document.form(u"s").item(u"a").value(); }),
              "");

    // One more load gives a late request time to arrive before the final counts. Of the five votes
    // due, four went to the site, and the one elsewhere came from the second, unbounded case.
    show("settled");
    EXPECT_EQ(server.requestsTo(u"/vote").size(), 4);
    EXPECT_EQ(elsewhere.requestsTo(u"/vote").size(), 1) << "only where the call named no place";
}

} // namespace
} // namespace zq
