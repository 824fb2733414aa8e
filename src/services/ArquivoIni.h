#pragma once
#include <QString>

namespace zenta {

// Small ini files of the program ("Login.ini"): "[Secao]" lines and "Chave=Valor" lines. Section
// and key names compare without case, as the system's ini readers always did.

// The value of the key in the section, without surrounding blanks; empty when the file, the section
// or the key is absent.
QString LeValorIni(const QString& arquivo, const QString& secao, const QString& chave);
// Writes the key, keeping every other line of the file as it was; false when it cannot be written.
bool GravaValorIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor);

}  // namespace zenta
