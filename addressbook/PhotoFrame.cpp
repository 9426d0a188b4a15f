/*
 * Builds the photo panel of the contact windows and paints a contact's picture in it.
 * CreatePhotoFrame makes the sunken label plPhoto with its "Photo" caption and lays a PhotoView
 * over its inside. The PhotoView paints nothing while empty, so the caption shows through;
 * otherwise it fills its area and draws the picture scaled and centred.
 */
#include "addressbook/PhotoFrame.h"

#include "windowkit/Components.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

PhotoView::PhotoView(QWidget* parent) : QWidget(parent) {}

void PhotoView::setPicture(const QImage& picture)
{
    picture_ = picture;
    // Only schedules a repaint; paintEvent does the drawing.
    update();
}

void PhotoView::paintEvent(QPaintEvent*)
{
    // With no picture nothing is painted, and the label's caption beneath stays visible.
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // The fill hides the caption in the bands a picture of other proportions leaves uncovered.
    painter.fillRect(rect(), palette().window());
    // For example, a 200×100 picture in a 60×80 view is drawn 60×30, with equal bands above and
    // below.
    const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

PhotoFrame CreatePhotoFrame(QWidget* form, const QRect& geometry)
{
    auto* frame = CreateComponent<QLabel>(form, "plPhoto", geometry);
    frame->setText(QStringLiteral("Photo"));
    frame->setAlignment(Qt::AlignCenter);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* picture = Named<PhotoView>("imgPhoto", frame);
    auto* layout = new QVBoxLayout(frame);
    // The two-pixel margin keeps the label's sunken border visible around the picture.
    layout->setContentsMargins(2, 2, 2, 2);
    // The viewer narrows the frame to nothing when there is no photo.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(picture);
    return {frame, picture};
}
