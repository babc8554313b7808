#pragma once
// The wishes and errors released for voting: one tab each, ticks for the
// votes, details, attachments and comments of the selected entry.

#include "online/Beitraege.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

class TWuenscheForm : public QDialog {
public:
    explicit TWuenscheForm(QWidget* parent = nullptr);

    // Loads the shown tab; the entry with this id (0: none) is selected.
    void LadeBeitraege(qint64 auswahlId);
    void ZeigeBeitrag(QTreeWidgetItem* item);
    void StimmeAb(QTreeWidgetItem* item);
    void SendeKommentar();
    void OeffneAnhang();
    // "fehler" on the second tab, else "wunsch".
    QString Art() const;

    // The folder attachments are stored in.
    static QString AnhangOrdner();

    QTabBar* Tabs() const { return m_tabs; }
    QTreeWidget* Liste() const { return m_liste; }
    QLabel* Erklaerung() const { return m_erklaerung; }
    QLabel* Information() const { return m_info; }
    QPlainTextEdit* Details() const { return m_details; }
    QPlainTextEdit* KommentarBox() const { return m_kommentare; }
    QListWidget* AnhangListe() const { return m_anhaenge; }
    QLineEdit* KommentarEdit() const { return m_neuerKommentar; }
    qint64 AusgewaehlteId() const { return m_auswahlId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetDetailsAktiv(bool aktiv);
    void ZeigeToolTip(const QPoint& pos);

    QTabBar* m_tabs = nullptr;
    QLabel* m_erklaerung = nullptr;
    QLabel* m_info = nullptr;
    QTreeWidget* m_liste = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QLabel* m_anhaengeLabel = nullptr;
    QListWidget* m_anhaenge = nullptr;
    QPushButton* m_anhangOeffnen = nullptr;
    QLabel* m_kommentareLabel = nullptr;
    QPlainTextEdit* m_kommentare = nullptr;
    QLineEdit* m_neuerKommentar = nullptr;
    QPushButton* m_kommentarSenden = nullptr;
    QPushButton* m_neuerBeitrag = nullptr;
    QPushButton* m_aktualisieren = nullptr;

    std::vector<TBeitrag> m_beitraege;
    int m_anhangBeitrag = -1; // index of the entry whose attachments are listed
    qint64 m_auswahlId = 0;
    bool m_fuellen = false;
    QString m_toolTip;
};

// Creates the dialog, loads the first tab and shows it modally.
void ShowWuensche(QWidget* parent);
