// The About box: version, contact, thanks and terms of use; closed by OK.
#pragma once

#include <QDialog>

class BoiteAPropos : public QDialog {
  Q_OBJECT

 public:
  explicit BoiteAPropos(QWidget* parent = nullptr);
};
