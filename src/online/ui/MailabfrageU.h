#pragma once
// The sign-up dialog for news about new versions, its help-menu item and
// the offer at start.

#include "online/Mailabfrage.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class TMailabfrageForm : public QDialog {
public:
    explicit TMailabfrageForm(const QString& quelle, QWidget* parent = nullptr);
    void Eintragen();

    QLineEdit* EMail() const { return m_email; }
    QLineEdit* Vorname() const { return m_vorname; }
    QLineEdit* Nachname() const { return m_nachname; }
    QPushButton* EintragenButton() const { return m_eintragen; }
    QLabel* DatenschutzLink() const { return m_link; }

protected:
    // Esc is "Nein danke".
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_quelle;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_vorname = nullptr;
    QLineEdit* m_nachname = nullptr;
    QPushButton* m_eintragen = nullptr;
    QLabel* m_link = nullptr;
};

// Holds the help-menu item for the program's run.
class TMailabfrageHelfer {
public:
    QPointer<QAction> Item;
    // The program switches the start offer on; tests and other runs never see it.
    bool StartangebotAn = false;
    void UpdateCaption();
    void MenueClick();
};
TMailabfrageHelfer& MailabfrageHelfer();

// Inserts the item once at the position (negative or beyond: appended).
void AddMailabfrageMenue(QMenu* menue, int position);
// The dialog, modal; true when the user signed up.
bool ShowMailabfrage(const QString& quelle);
// Queues the offer at start when it is due; `hauptfenster` must still be shown then.
void StartMailabfrage(QWidget* hauptfenster);

// Test hook: runs in place of exec() for the shown dialog.
extern std::function<int(TMailabfrageForm&)> MailabfrageExecHook;
