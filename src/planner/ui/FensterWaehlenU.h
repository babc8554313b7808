#pragma once
// The list in which the user picks one window article of a maker's article group.

#include "foundation/GuidCompat.h"
#include "foundation/ui/BaseFormU.h"

#include <functional>

class QListWidget;

class TFensterWaehlenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TFensterWaehlenForm(QWidget* parent = nullptr);

    // Lists the children of the group, the first selected, and shows the
    // form; true after OK. A group that no loaded data pool holds shows
    // FensterGruppeFehltMeldung and gives false without the form.
    bool Execute(const TGUID& gruppe);

    // Each item holds its data-pool object (Qt::UserRole, as a pointer).
    QListWidget* Fensterliste = nullptr;
    // Shows the filled form modally; tests replace it.
    static inline std::function<int(TFensterWaehlenForm&)> Zeigen;
};

inline constexpr char FensterGruppeFehltMeldung[] =
    "Die Artikelgruppe der Fenster kann nicht gefunden werden. Bitte kontaktiere den Programmhersteller.";
