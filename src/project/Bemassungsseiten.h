#pragma once
// Dimension sheets of the detail view: the named sheets ("Seite") on which
// the user puts dimension lines and texts for one area, several per area.
// Each area with sheets has one TBemassungsseiten that holds them and knows
// the current one; the building keeps these objects.

#include "cad/cadtypes.h"

class TDach;

class TBemassungsseite : public TCADBase {
    QIV_CLASS(TBemassungsseite, TCADBase)
public:
    // Named "Seite", with an empty container.
    TBemassungsseite();
    ~TBemassungsseite() override;

    QString Name;
    // The sheet's dimension lines, chains and texts; owned, never none.
    std::unique_ptr<TCADBase> Objekte;

    // No modified mark.
    void SetName(const QString& name) { Name = name; }

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Also the name and the objects, so that a copied sheet keeps them.
    void Assign(TCADBase& source) override;
    // The inherited test, then the sheet's objects.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

class TBemassungsseiten : public TCADBase {
    QIV_CLASS(TBemassungsseiten, TCADBase)
public:
    TBemassungsseiten() = default;
    TBemassungsseiten(const QUuid& flaechenGUID, TFlaeche* flaeche, TDach* dach);

    QUuid FlaechenGUID;
    TFlaeche* Flaeche = nullptr;               // not owned, not stored
    TDach* Dach = nullptr;                     // not owned, not stored
    TBemassungsseite* AktuelleSeite = nullptr; // one of the children, not stored

    // A new sheet, appended and made current.
    TBemassungsseite* AddSeite();
    TBemassungsseite* GetSeite(int i) const;
    // The current sheet: the first when none is current, a new one when
    // there are no sheets.
    TBemassungsseite* GetAktuelleSeite();
    void SetAktuelleSeite(TBemassungsseite* seite) { AktuelleSeite = seite; }

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The sheets copied and the other's area GUID; no area, building or current sheet.
    void Assign(TCADBase& source) override;

protected:
    // A current sheet that leaves the list is current no longer.
    void Notify(TQivPersistent* child, TListNotification action) override;
};
