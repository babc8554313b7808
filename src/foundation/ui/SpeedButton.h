#pragma once
// The tool-bar button of the main window's symbol bars: a flat tool button
// with a glyph bitmap and a two-part hint ("short|long": the tool tip and
// the status-bar text).

#include <QImage>
#include <QToolButton>

// The parts of a two-part hint "short|long": the short one (the tool tip
// or a prompt's title) and the long one (the status bar); a hint without
// a bar is both.
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    const QImage& Glyph() const { return m_glyph; }
    // The picture at its own size; the icon follows it.
    void SetGlyph(const QImage& glyph);
    void SetHint(const QString& hint);
    // Long captions of the wide command buttons go onto two lines, broken at
    // the space nearest the middle, so a narrow window never cuts letters.
    void SetZweizeilig(bool on);
    // The caption as drawn: the text itself, or broken in two.
    QString AngezeigterText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_glyph;
    bool m_zweizeilig = false;
};
