#pragma once

#include "platform/browser/origins.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zq {

struct PageNode {
    QString nodeName;
    QString text; // of a text node as it stands in the source, or of an option
    QString name;
    QString type;
    QString value;
    QString handlers; // the names of those it has, run together
    QString action;   // of a form, as the engine resolves it
    int colSpan = 1;
    int parent = -1;
    std::vector<int> children;
    std::vector<int> elements; // of a form; they need not stand inside it

    bool isText() const { return nodeName.startsWith(u'#'); }
};

// A page as it was read in one trip, and what has been done to it since. Nodes are in document order.
struct PageTree {
    // From the answer of the reading script.
    static PageTree parse(QStringView answer);

    QString url;
    QString title;
    QString base; // against which the page's relative addresses are resolved
    bool partial = false;
    std::vector<PageNode> nodes;
    std::optional<int> body;
    std::vector<int> forms;
    std::vector<int> scripts;
    std::vector<int> links;

    QJsonArray actions; // each [node, action, argument]
    // The only places to which the actions, and what they set off, may send anything; and to which a
    // credential may go. Anywhere when there are none, though never a credential.
    std::optional<Origins> allowed;
};

} // namespace zq
