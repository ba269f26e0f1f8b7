#include "ui/imageline/CImageLine.h"

#include "model/CProject.h"

CImageLine::CImageLine(CProject& owner, QWidget* parent) : QWidget(parent), project(owner) {
    setObjectName("ImageLine");
    setAccessibleName("Image line");
    setMinimumHeight(120);
}

CImageLine::~CImageLine() = default;

void CImageLine::SetSlideshow(CSlideshow* slideshow) { shown = slideshow; }
CSlideshow* CImageLine::Slideshow() const { return shown; }
void CImageLine::ApplyImageEffect(bool, int) {}
void CImageLine::ApplyDisplayDuration(bool, int) {}
void CImageLine::ApplyTransition(bool, const CTransitionSetting&) {}
void CImageLine::ApplyTransitionDuration(bool, int) {}
void CImageLine::ThumbnailsReady(int) {}
void CImageLine::SetTransitionIcons(const std::vector<QImage>&) {}
