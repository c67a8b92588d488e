/*
 * Builds the site's page as one string, from the head through the sections to the footer. Sections
 * appear in the order they are given, and an empty file name marks one as a table. Text from the
 * content passes through Escaped or CellText before it joins the markup, so a new field has to do
 * the same.
 */
#include "site_page.h"

namespace {

QString Escaped(const QString& text)
{
    // Escapes double quotes as well as <, > and &, so the result also fits inside the quoted
    // attributes below.
    return text.toHtmlEscaped();
}

// A table's cell: its lines one under the other.
QString CellText(const QString& text)
{
    // Escaping comes first: the other way round, the <br> tags would be escaped too and show as
    // text. "a<b", a line break and "3" become a&lt;b<br>3.
    return Escaped(text).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Pictures show in their own size, never wider than the screen; tables scroll sideways on a
// narrow screen rather than squeezing their numbers, only the names wrap. 現在の値 is set a
// little tighter, so that a few stations fit a phone's width of 390 pixels.
const char kStyle[] =
    "body{margin:0;font-family:sans-serif;color:#000;background:#fff;line-height:1.4}"
    "header,footer,h2,p.dates,div.table{margin-left:8px;margin-right:8px}"
    "h1{font-size:1.4em;margin:8px 0 0}"
    "h2{font-size:1.2em;margin-top:1.2em;margin-bottom:0.2em}"
    "p{margin:0.2em 0}"
    "img{display:block;max-width:100%;height:auto}"
    "div.table{overflow-x:auto}"
    "table{border-collapse:collapse}"
    "th,td{border:1px solid #999;padding:2px 6px;white-space:nowrap}"
    "th{background:#eee}"
    "td{text-align:right}"
    "td:first-child{text-align:left;white-space:normal;min-width:3em}"
    "#current table{font-size:0.9em}"
    "#current th,#current td{padding:2px 3px}"
    "footer{margin-top:1.2em;margin-bottom:1.2em}";

void AppendPicture(QString& html, const PageSection& s)
{
    const QString title = Escaped(s.title);
    const QString file = Escaped(s.fileName);
    // The three texts go into one arg call, which fills the places in a single pass: a "%1" inside
    // a title stays as it is.
    html += QStringLiteral("<section id=\"%1\">\n<h2>%2</h2>\n<p class=\"dates\">%3</p>\n")
                .arg(Escaped(s.id), title, Escaped(s.dates));
    // The file name fills both places marked %1, so the picture links to itself in full size. The
    // width and height let the browser reserve the space before the file arrives, and the style's
    // height:auto keeps the proportions when it shrinks: 1600 by 600 shows as 400 by 150 on a
    // screen 400 wide.
    html += QStringLiteral("<a href=\"%1\"><img src=\"%1\" width=\"%2\" height=\"%3\" "
                           "alt=\"%4 %5の気温・湿度・気圧\"></a>\n</section>\n")
                .arg(file)
                .arg(s.size.width())
                .arg(s.size.height())
                .arg(title, Escaped(s.dates));
}

void AppendTable(QString& html, const PageSection& s)
{
    html +=
        QStringLiteral("<section id=\"%1\">\n<h2>%2</h2>\n").arg(Escaped(s.id), Escaped(s.title));
    if (!s.table.caption.isEmpty())
        html += QStringLiteral("<p class=\"dates\">%1</p>\n").arg(Escaped(s.table.caption));
    html += QStringLiteral("<div class=\"table\"><table>\n<thead><tr>");
    // Cells are joined with + rather than arg, so a percent sign in one is never taken for a place
    // to fill.
    for (const QString& cell : s.table.header)
        html += QStringLiteral("<th scope=\"col\">") + CellText(cell) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const QStringList& row : s.table.rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>") + CellText(cell) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table></div>\n</section>\n");
}

} // namespace

QByteArray SitePageHtml(const PageContent& content)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, "
                                  "initial-scale=1\">\n");
    html += QStringLiteral("<title>気象データ %1</title>\n").arg(Escaped(content.dayText));
    html += QStringLiteral("<style>") + QLatin1String(kStyle) + QStringLiteral("</style>\n");
    html += QStringLiteral("</head>\n<body>\n<header>\n<h1>気象データ</h1>\n<p>%1</p>\n"
                           "</header>\n<main>\n")
                .arg(Escaped(content.dayText));
    for (const PageSection& s : content.sections) {
        if (s.fileName.isEmpty())
            AppendTable(html, s);
        else
            AppendPicture(html, s);
    }
    html += QStringLiteral("</main>\n<footer>\n<p>最後の読み取り: %1</p>\n<p>ページ作成: %2</p>\n"
                           "</footer>\n</body>\n</html>\n")
                .arg(Escaped(content.lastReading), Escaped(content.madeAt));
    // The encoding must match the charset declared in the head.
    return html.toUtf8();
}
