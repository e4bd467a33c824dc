#pragma once
// The accessibility interface of the one-column lists, whose rows may carry check boxes that may be
// partly ticked (a rule with some of its items ticked). Qt's own interface for item views reads only
// "ticked" or "not ticked" from a row, so a partly ticked row would read as not ticked, and it reports
// the current row focused even while the focus is elsewhere; this one reports such a row as mixed,
// and a row focused only while its list has the focus, and is otherwise what Qt's is: a list of named
// cells with their place, selection, focus and check state, and a table interface of one column. A
// row that folds (a rule and its items) also tells whether it is open.
class QListView;

namespace tolvex {

// Gives `view` this interface; called by its constructor, before any interface of it is asked for.
// A row whose `expandedRole` holds a bool folds, open when it is true.
void exposeMixedChecks(QListView* view, int expandedRole = -1);

}  // namespace tolvex
