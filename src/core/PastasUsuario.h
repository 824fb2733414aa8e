#pragma once
#include <QString>

namespace zenta {

// Files the system keeps "beside the program" (Login.ini, ini/, RelCfg/, TmpDb/) belong to the
// user here: $ZENTA32_USER_DIR, else the per-user application data folder. Created when missing.
QString pastaUsuario();
// A file or folder inside the per-user folder ("Login.ini", "RelCfg/x.cfg").
QString arquivoUsuario(const QString& nome);

}  // namespace zenta
