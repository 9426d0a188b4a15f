#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// A contact's picture, scaled into the whole widget and centred, its proportions kept. While
// it holds a picture it covers what lies beneath it.
class PhotoView : public QWidget {
    Q_OBJECT
public:
    explicit PhotoView(QWidget* parent);

    void setPicture(const QImage& picture);
    void clear() { setPicture({}); }
    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The photo frame of the contact windows: the sunken panel plPhoto, whose caption shows where
// no picture covers it, filled by the picture imgPhoto.
struct PhotoFrame {
    QLabel* plPhoto;
    PhotoView* imgPhoto;
};
PhotoFrame CreatePhotoFrame(QWidget* form, const QRect& geometry);
