#pragma once
#include <QObject>

namespace zenta {

class Tabela;

// Branch and configuration tables. The branch menu opens them; the configuration rows and the
// branch complement follow the branch chosen in TFilial.
class TDMFilial : public QObject {
    Q_OBJECT
public:
    explicit TDMFilial(QObject* pai = nullptr);

    Tabela* TFilial;            // Filial.DB
    Tabela* TFil;               // the current branch's row of Filial.DB
    Tabela* TDadosFilialCompl;  // Filial2.DB
    Tabela* TEscriCfg;          // Escricfg.DB
    Tabela* TEstoqCfg;          // Estoqcfg.DB
    Tabela* TCreCfg;            // CRECFG.DB
    Tabela* TFaturCfg;          // FATURCFG.DB
    Tabela* TPedidCfg;          // PEDIDCFG.DB
    Tabela* TContCfg;           // CONTCFG.DB
    Tabela* TAcesso;            // Acesso.db: operation passwords
    Tabela* TLimitCod;          // LIMITCOD.DB: code ranges
};

}  // namespace zenta
