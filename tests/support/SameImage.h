#pragma once

#include <gtest/gtest.h>

#include <QImage>

// Two pictures hold the same pixels. Both are compared in the premultiplied form that painting
// and pixmaps use, so a picture that went through a pixmap equals its source whatever code path
// the CPU took. A failure names both sizes and formats and the first pixel that differs.
::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected);
