#pragma once

namespace publish {

struct HtmlJob;

// The list of every natural person of the database, with its pictures, as "index.htm" (the folder is not
// emptied first). Throws AppError when a page or picture cannot be written.
void WritePeopleList(HtmlJob& job);
// The same for every legal person; the column "Catégorie" shows the company's category.
void WriteCompanyList(HtmlJob& job);

} // namespace publish
