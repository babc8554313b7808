#pragma once
// The news dialog at start and the label with a web address.

#include "online/Nachrichten.h"

#include <QDialog>
#include <QLabel>

// A label that opens its address (http or https only) after its own click.
class TLinkLabel : public QLabel {
public:
    explicit TLinkLabel(QWidget* parent = nullptr);
    QString Adresse;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TNachrichtenForm : public QDialog {
public:
    explicit TNachrichtenForm(const TNachrichten& nachrichten, QWidget* parent = nullptr);
};

// The dialog for ShowNachrichten: true when "Gelesen" was pressed.
bool ZeigeNachrichtenDialog(const TNachrichten& nachrichten);
