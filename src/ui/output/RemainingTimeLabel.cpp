#include "ui/output/RemainingTimeLabel.h"

RemainingTimeLabel::RemainingTimeLabel(QWidget* parent) : QLabel(parent) {
    setObjectName("RemainingTime");
    setToolTip("Remaining time");
    setAccessibleName("Remaining time");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only a running production has a remaining time; the row keeps its place meanwhile.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void RemainingTimeLabel::ShowRemaining(int days, const QString& hms) { setText(Text(days, hms)); }

QString RemainingTimeLabel::Text(int days, const QString& hms) {
    if (days <= 0)
        return hms;
    return QString("%1 %2 %3").arg(days).arg(days == 1 ? "day" : "days", hms);
}
