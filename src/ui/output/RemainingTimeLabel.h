#pragma once

#include <QLabel>

// The time a production still needs: "02:03:04", with the whole days in front once there are
// any ("1 day 02:03:04").
class RemainingTimeLabel : public QLabel {
    Q_OBJECT
public:
    explicit RemainingTimeLabel(QWidget* parent = nullptr);

    void ShowRemaining(int days, const QString& hms);

    static QString Text(int days, const QString& hms);
};
