#include "data/Layouts.h"

namespace zenta {

namespace {

// Module configuration of a branch: the processing date that postings may not precede.
DefTabela configuracaoModulo(const char* nome)
{
    using namespace campo;
    return tabela(nome, "Filial", {smallint("Filial"), data("Data")});
}

}  // namespace

QList<DefTabela> tabelasAcesso()
{
    using namespace campo;
    return {
        // Operation passwords, one row per protected operation, found by its number. The
        // password is kept as an argon2id hash, hence the width.
        tabela("Acesso", "Codigo",
               {inteiro("Codigo"), texto("Conteudo", 128), texto("Descricao"), texto("Inf_Usuario")}),

        // Users identified by the operation password check; the password is an argon2id hash.
        tabela("Usuarios", "Codigo", {texto("Codigo", 6), texto("Senha", 128), texto("Nivel")}),

        configuracaoModulo("Escricfg"),
        configuracaoModulo("CRECFG"),
        configuracaoModulo("FATURCFG"),
        configuracaoModulo("PEDIDCFG"),
        configuracaoModulo("CONTCFG"),
    };
}

}  // namespace zenta
