// Qt's own texts (the Yes and No of a confirmation, the entries of a text
// field's context menu) in French, from Qt's translation catalogue.
#pragma once

class QCoreApplication;

// Loads Qt's French translation of its standard texts into `application`.
// False when the catalogue is not installed (Qt then speaks English).
bool charger_textes_qt_francais(QCoreApplication& application);
