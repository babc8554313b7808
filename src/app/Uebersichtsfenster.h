#pragma once
// The small always-on-top tool window of a detail view that shows the whole
// project (main window and module window).

#include <QPointer>
#include <QWidget>
#include <functional>

class TUebersichtsfenster : public QWidget {
public:
    // malen paints the window's rectangle; geschlossen (when set) runs once
    // the close is over, the window then only hides. It may outlive the
    // window: it checks what it uses.
    TUebersichtsfenster(const QString& name, std::function<void(QPainter& painter, const QRect& rect)> malen,
                        std::function<void()> geschlossen = {});

    // Keeps the window in the bottom-right corner of anker, following it
    // as it or the main window moves and resizes, hidden while it is.
    void AnEckeVon(QWidget* anker);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(QPainter&, const QRect&)> m_malen;
    std::function<void()> m_geschlossen;
    QPointer<QWidget> m_anker;

    void platzieren();
};
