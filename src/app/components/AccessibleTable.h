#pragma once
// The accessibility interface of the painted tables. Qt's own reports the current cell of a table as
// focused even while the focus is elsewhere, so a screen reader's tree keeps a "focused" row in every
// table the user has left; this one reports a cell focused only while its table has the focus, and is
// otherwise what Qt's is: the corner, the header cells and the cells in Qt's order (so the focus
// events the view sends name the right cell), each with its text, place, selection and check state,
// and a table interface.
class QTableView;

namespace tolvex {

// Gives `table` this interface; called by its constructor, before any interface of it is asked for.
void exposeTableCells(QTableView* table);

}  // namespace tolvex
