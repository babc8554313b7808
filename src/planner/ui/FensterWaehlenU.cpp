/*
 * Lists the children of a data-pool group and lets the user pick one of them. The constructor
 * builds the empty list, Execute fills it and runs the dialog, and the caller then reads the
 * picked object from the current item.
 */
#include "planner/ui/FensterWaehlenU.h"

#include "datapool/vubBase.h"
#include "datapool/vubLookups.h"
#include "foundation/Journal.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TFensterWaehlenForm::TFensterWaehlenForm(QWidget* parent)
    : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("FensterWaehlenForm"));
    setWindowTitle(QStringLiteral("Bitte das gewünschte Fenster auswählen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bitte wähle das gewünschte Fenster"), this));
    Fensterliste = new QListWidget(this);
    Fensterliste->setObjectName(QStringLiteral("Fensterliste"));
    layout->addWidget(Fensterliste);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new TBitBtn(bkOK, this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* abbrechen = new TBitBtn(bkCancel, this);
    abbrechen->setObjectName(QStringLiteral("BitBtn2"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
}

bool TFensterWaehlenForm::Execute(const TGUID& gruppe)
{
    TVubBase* g = FindObjectByGUID(gruppe);
    if (!g) {
        JournalMessageDlg(QString::fromUtf8(FensterGruppeFehltMeldung), TMsgDlgType::mtError, mbOK);
        return false;
    }
    for (int i = 0; i < g->Count(); ++i)
        if (TVubBase* kind = g->Child(i)) {
            auto* item = new QListWidgetItem(kind->GetText(0), Fensterliste);
            // Stored as void*, so a reader has to cast back to exactly TVubBase*. The object stays
            // with its group.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(kind)));
        }
    // An empty group still opens the form, without a current row; an accepted result then has no
    // picked object.
    if (Fensterliste->count() > 0)
        Fensterliste->setCurrentRow(0);
    // A replacement has to return a QDialog result code, since only Accepted counts as a choice.
    const int ergebnis = Zeigen ? Zeigen(*this) : exec();
    return ergebnis == QDialog::Accepted;
}
