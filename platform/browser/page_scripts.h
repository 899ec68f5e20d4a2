#pragma once

#include <QString>

// The scripts that the browser runs inside a page.
namespace zq {

struct PageTree;

// Answers what PageTree::parse takes, and leaves the nodes in the page under the ticket.
QString readingScript(int ticket);

// Carries out the tree's actions on the nodes left under the ticket, up to the first that fails.
// Answers the empty text, or what went wrong.
QString actingScript(int ticket, const PageTree& tree);

// Writes the signal to the console when a frame has loaded; the engine reports only the whole page.
QString frameWatchingScript(const QString& signal);

} // namespace zq
