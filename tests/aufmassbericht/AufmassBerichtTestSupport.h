#pragma once
// The take-off report tests' fixture: a current project, German numbers,
// every report section switched off unless a test switches it on, and the
// recorded texts of the written pages.

#include "../project/ProjektTestSupport.h"
#include "foundation/PageWrt.h"

#include <optional>

namespace berichttest {

// One recorded text with its page (0-based) and top-left corner in pixels.
struct Text {
    int Seite = 0;
    QPoint Ort;
    QString Inhalt;
    const TPWOp* Op = nullptr;
};

class BerichtFixture : public projekttest::AktuellesProjektFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every section option (areas, edges, points, parts, walls, views, side views).
    static void Abschnitte(bool an);
    // The report of the current project on a new page writer.
    void Drucke();
    std::vector<Text> Texte() const;
    // The first text equal to inhalt, or none.
    std::optional<Text> Finde(const QString& inhalt) const;
    bool Enthaelt(const QString& inhalt) const { return Finde(inhalt).has_value(); }
    int Seiten() const { return drucker->PageCount(); }
    // Operations of a kind on a page.
    int Anzahl(int seite, TPWOpKind art) const;

    std::unique_ptr<TPagePrinter> drucker;
};

} // namespace berichttest
