#pragma once
// Small images that show a text tooltip or an enlarged picture while the
// mouse is over them.

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

// The picture window of a graphic info image: white, black frame, the
// picture fitted inside (never enlarged) and centred.
class TBildHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TBildHintWindow(QWidget* parent = nullptr);
    void SetPicture(const QPixmap* picture) { m_picture = picture; update(); }
    // Where the picture goes for the window's current size; empty without one.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap* m_picture = nullptr; // not owned
};

class TInfoImage : public QLabel {
    Q_OBJECT
public:
    explicit TInfoImage(QWidget* parent = nullptr);

    int HintWindowWidth() const { return m_hintWindowWidth; }
    void SetHintWindowWidth(int value) { m_hintWindowWidth = value; }
    int HintWindowHeight() const { return m_hintWindowHeight; }
    void SetHintWindowHeight(int value) { m_hintWindowHeight = value; }

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    virtual void ShowHintWindow() = 0;
    virtual void HideHintWindow() = 0;
    // The screen area a hint window must stay in.
    QRect ScreenArea() const;

private:
    int m_hintWindowWidth = 70;
    int m_hintWindowHeight = 70;
};

class TTextInfoImage : public TInfoImage {
    Q_OBJECT
public:
    explicit TTextInfoImage(QWidget* parent = nullptr);
    ~TTextInfoImage() override;

    QStringList HintText;
    QWidget* HintFenster() const { return m_hintFenster; }

protected:
    void ShowHintWindow() override;
    void HideHintWindow() override;

private:
    QPointer<QLabel> m_hintFenster; // created on first use
};

class TGrafikInfoImage : public TInfoImage {
    Q_OBJECT
public:
    explicit TGrafikInfoImage(QWidget* parent = nullptr);
    ~TGrafikInfoImage() override;

    QPixmap HintBild;
    TBildHintWindow* HintFenster() const { return m_hintFenster; }

protected:
    void ShowHintWindow() override;
    void HideHintWindow() override;

private:
    QPointer<TBildHintWindow> m_hintFenster; // created on first use
};
