#pragma once

class QString;

namespace testsupport {

// Overwrites a leaf page in the middle of `table` in the SQLite file with garbage, as a failing
// disk would. The table must span more than ten leaf pages.
void damageTablePage(const QString& file, const char* table);

} // namespace testsupport
