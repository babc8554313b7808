// The main window and the covering's data pool: loading it for the current
// project, the layer solving command and the internal menu with the
// diagnostic form.
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "datapool/ui/Form2U.h"
#include "datapool/vubLoader.h"
#include "datapool/vubSchicht.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/BaseFormU.h"
#include "project/Projekt.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

// When set, Form2Click hands the finished form to this function instead of running it modally; the
// returned int is ignored there.
std::function<int(TForm2&)> Form2ExecHook;

// Returns false silently when there is no project or no covering layer, and false with an error
// message when the file does not load. The project's data is touched only after a successful load.
// With baumNeu false the tree is not rebuilt here, so that is left to the caller.
bool TMassen::EindeckungsDatenpoolLaden(bool baumNeu)
{
    TProjekt* projekt = AktuellesProjekt;
    TVubSchicht* eindeckung = projekt ? projekt->GetEindeckungsSchicht() : nullptr;
    if (!eindeckung)
        return false;
    const QString datei = eindeckung->GetSchichtDatei();
    // The loader's own complaints go into the one message.
    QStringList gemeldet;
    bool geladen = false;
    {
        // Swaps the message handler for the length of the block. The destructor puts the old one
        // back even if LoadPl2 throws; a handler left behind would write into the dead list
        // gemeldet.
        struct Sammeln {
            MessageHandler alt;
            explicit Sammeln(QStringList& texte) : alt(SetMessageHandler({}))
            {
                // Starts from a copy of the old handler, so its other callbacks stay in place and
                // only showMessage is diverted.
                MessageHandler h = alt;
                h.showMessage = [&texte](const QString& text) { texte << text; };
                SetMessageHandler(h);
            }
            ~Sammeln() { SetMessageHandler(alt); }
        } sammeln(gemeldet);
        // A missing file or a folder fails here without calling the loader; gemeldet then stays
        // empty and the message names only the path.
        geladen = QFileInfo(datei).isFile() && LoadPl2(datei);
    }
    if (!geladen) {
        WriteLog(QStringLiteral("EindeckungsDatenpoolLaden: ") + datei + QStringLiteral(" nicht geladen"), llFehler);
        QString text = Format(Translate(QStringLiteral("Der Datenpool der Eindeckung kann nicht geladen werden:\r%s")), {datei});
        if (!gemeldet.isEmpty())
            text += QStringLiteral("\r\r") + gemeldet.join(QStringLiteral("\r"));
        JournalMessageDlg(text, TMsgDlgType::mtError, mbOK);
        return false;
    }
    projekt->FreeTempData();
    projekt->VerlegeParameterAusEindeckung();
    if (baumNeu)
        SetupInspektor();
    return true;
}

void TMassen::Schichtausmittlung1Click()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    // Only a notice: the run goes on after it.
    if (SchichtstaerkeSumme(projekt->NeueindeckungSchichten.get()) == 0)
        JournalShowMessage(Translate(QStringLiteral(
            "Eine Schichtausmittlung ist schwierig, wenn keine Schicht mit einer Schichtstärke vorhanden ist!\r\n"
            "Ich nehme eine Schichtstärke von 30 cm an.")));
    SaveForUndo(Translate(QStringLiteral("Schichtausmittlung")));
    // A second run frees the faces the first one added: no node may point at them.
    InspektorLeeren();
    // A building that cannot be solved stays as it was; the others are solved.
    QStringList fehler;
    for (int i = 0; i < projekt->Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt->Child(i))) {
            try {
                dach->GetStandardFlaechenListe();
            } catch (const Exception& e) {
                WriteLog(e.Message(), llFehler);
                fehler << e.Message();
            }
            // Runs after a failure too, and although the building itself stays in the project.
            OnObjektEntfernt(dach);
        }
    // Rebuilds the tree emptied above before the collected errors are shown in a single dialog.
    SetupInspektor();
    if (!fehler.isEmpty())
        JournalMessageDlg(fehler.join(QStringLiteral("\r")), TMsgDlgType::mtError, mbOK);
    Redraw(this, false);
}

void TMassen::Form2Click()
{
    TForm2 form(this);
    if (Form2ExecHook)
        Form2ExecHook(form);
    else
        form.exec();
}

void TMassen::BuildDatenpoolMenue()
{
    Schichtausmittlung1 = Gebude1->addAction(QStringLiteral("Schichtausmittlung"));
    Schichtausmittlung1->setObjectName(QStringLiteral("Schichtausmittlung1"));
    Schichtausmittlung1->setStatusTip(
        QStringLiteral("Löst jedes Gebäude auf der Oberkante seines Schichtaufbaus noch einmal"));
    connect(Schichtausmittlung1, &QAction::triggered, this, &TMassen::Schichtausmittlung1Click);

    // Only on a developer's machine.
    Intern1 = MainMenu1->addMenu(QStringLiteral("Intern"));
    Intern1->setObjectName(QStringLiteral("Intern1"));
    // The menu and its action are created on every machine; only the visibility differs.
    Intern1->menuAction()->setVisible(TNoxBaseForm::IsTranslateEditorEnabled());
    QAction* form2 = Intern1->addAction(QStringLiteral("Form2 ..."));
    form2->setObjectName(QStringLiteral("Form21"));
    connect(form2, &QAction::triggered, this, &TMassen::Form2Click);
}
