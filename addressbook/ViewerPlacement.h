#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the contact viewer's frame of `size` opens beside the address book's frame: to its
// right, or to its left where the right has no room, top edges level, and always inside the
// available part of the screen; over the middle of that part when there is no address book.
QPoint PlaceViewer(const QSize& size, const QRect& addressBook, const QRect& available);
