#pragma once
#include <QString>

// The receiver of a picture-cache run. Both answers come on the main thread; the end
// arrives exactly once per run, after the last progress report.
class InitImageCachesDelegate {
public:
    virtual ~InitImageCachesDelegate() = default;
    // One progress report: the step's text and the handled rows over the step's total.
    virtual void ImageCaches(const QString& text, float Progress)
    {
        (void)text;
        (void)Progress;
    }
    virtual void ImageCachesFinish() {}
};
