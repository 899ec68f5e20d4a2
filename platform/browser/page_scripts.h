#pragma once

#include <QString>

// The scripts that the browser runs in the library's own world of a page, where the page's scripts cannot
// reach them. Their sources are files of their own, which the build embeds.
namespace zq {

struct PageTree;

// Answers what PageTree::parse takes, and leaves the nodes in the page under the ticket.
QString readingScript(int ticket);

// Carries out the tree's actions on the nodes left under the ticket, up to the first that fails. The trusted
// places are those to which a credential may go. Answers whether the page is held now, whether a credential
// was refused, and what went wrong, with NUL between them.
// The page holds its forms after the actions when the gate is to hold it.
QString actingScript(int ticket, const PageTree& tree, bool hold);

// Runs as every document begins, in every frame. See watching.js.
QString watchingScript(const QString& signal);

} // namespace zq
