#pragma once
// The page list of the take-off sheet window: A4 pages kept as the page
// writer's recorded operations, so they can be shown at any zoom, printed
// and saved to a take-off sheet file (".lam") and read back.
//
// ".lam", little-endian: the four margins as doubles (mm), the page count as
// int32, then per page an int32 byte count and the page's operations in a
// layout of our own (see PagePrnt.cpp). A reader never trusts a count beyond
// the bytes left.

#include "foundation/PageWrt.h"

#include <QByteArray>
#include <QString>

namespace PagePrnt {

class TPagePrinter {
public:
    TPagePrinter();

    QString Title;
    int Zoom = 100;
    int Orientation = 0;
    double MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    int PageCount = 0;
    int LastPage = 0;
    int CurrentPage = 1;
    int ZoomPercent = 75;
    bool Collate = false;
    int FromPage = 1, ToPage = 0, Copies = 1;
    bool Printing = false;

    // Drawing goes onto the last page (onto scratch while there is none).
    ::Canvas& GetCanvas() { return m_seiten.GetCanvas(); }
    int Dpi() const { return m_seiten.Dpi; }

    void Clear();
    // Clears and opens page 1.
    void BeginDoc();
    void NewPage();
    void EndDoc() { Printing = false; }
    // The n-th page from 1; null outside 1 .. PageCount.
    const TPWPage* GetPage(int n) const;

    double GetPaperWidth() const { return 210.0; }
    double GetPaperHeight() const { return 297.0; }
    int MMToPixelX(double mm) const { return m_seiten.MMToPixelX(mm); }
    int MMToPixelY(double mm) const { return m_seiten.MMToPixelY(mm); }

    // Page n (from 1) scaled onto r of the target; nothing outside the list.
    void DrawPage(int n, ::Canvas& target, const QRect& r) const;
    // The page list as ".lam" bytes.
    QByteArray SaveToBytes() const;
    // Replaces the pages by those of a ".lam" file. EReadError when the bytes
    // end early or hold what no page holds; the pages read until then stay.
    void LoadFromBytes(const QByteArray& bytes);

private:
    ::TPagePrinter m_seiten; // its canvas holds the pages
};

} // namespace PagePrnt
