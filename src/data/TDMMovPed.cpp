/*
 * Sets up the cursors for invoices and orders, then links the side tables to the record they
 * complement. Some follow the header TNotas and others the line TNotai; TNotai itself is not
 * linked to TNotas in this constructor. TObsCompl shares its table with TObserfat but gets neither
 * link nor filter.
 */
#include "data/TDMMovPed.h"

#include "data/CursoresModulo.h"

namespace zenta {

TDMMovPed::TDMMovPed(QObject* pai)
    : QObject(pai)
{
    TNotas = novaTabela(this, "TNotas", "NOTAS.DB");
    TNotai = novaTabela(this, "TNotai", "NOTAI.DB");
    TNotas_3 = novaTabela(this, "TNotas_3", "NOTAS3.DB");
    TNotai_3 = novaTabela(this, "TNotai_3", "NOTAI3.DB");
    TNotasDataSoft = novaTabela(this, "TNotasDataSoft", "NotasDataSoft.DB");
    tbNFE_Notai_Veic = novaTabela(this, "tbNFE_Notai_Veic", "nfe_notai_veic");
    Tbnfe_notai_medicamentos = novaTabela(this, "Tbnfe_notai_medicamentos", "nfe_notai_medicamentos");
    TNfe_notai_imp = novaTabela(this, "TNfe_notai_imp", "Nfe_notai_imp");
    Tnfeenvio_Nf = novaTabela(this, "Tnfeenvio_Nf", "NfeEnvio_nf", "id_nf");
    TNfeRecebe_nf = novaTabela(this, "TNfeRecebe_nf", "NfeRecebe_nf", "ChaveAcesso");
    TObserfat = novaTabela(this, "TObserfat", "OBSERFAT.DB");
    TObsCompl = novaTabela(this, "TObsCompl", "OBSERFAT.DB");
    TNatuOper = novaTabela(this, "TNatuOper", "NATUOPER.DB");
    TNatuoperNotai = novaTabela(this, "TNatuoperNotai", "NATUOPER.DB");
    TModeloNf = novaTabela(this, "TModeloNf", "ModelosNotasFiscais", "ModeloNF");
    TModeloNf->adicionaCampoCalculado({QStringLiteral("CALC_DESCRICAO"), TipoCampo::Texto, 50});

    TPdcps = novaTabela(this, "TPdcps", "PDCPS.DB");
    TPdcpi = novaTabela(this, "TPdcpi", "PDCPI.DB");
    TDuplicat = novaTabela(this, "TDuplicat", "DUPLICAT.DB");
    TEstproma = novaTabela(this, "TEstproma", "ESTPROMA.DB");
    TClifor = novaTabela(this, "TClifor", "CLIFOR.DB");

    for (Tabela* t : {TNotas_3, TNotasDataSoft, Tnfeenvio_Nf})
        segue(t, TNotas, camposNota);
    // This table is matched by the access key alone, unlike the header tables above, which share
    // camposNota.
    segue(TNfeRecebe_nf, TNotas, "ChaveAcesso");
    segue(TObserfat, TNotas, "Filial;Cod_Clifor;Num_Nota;DT_ENTRADA");
    // While the table is closed, these two calls just store the text and the flag; Tabela::abre
    // translates the filter. Seq_Obs 999 is kept and 1000 is left out.
    TObserfat->defineFiltro(QStringLiteral("Seq_Obs < 1000"));
    TObserfat->defineFiltrado(true);

    for (Tabela* t : {TNotai_3, tbNFE_Notai_Veic, Tbnfe_notai_medicamentos, TNfe_notai_imp})
        segue(t, TNotai, camposItemNota);
    // Gives the operation record of the current line, while TNatuOper over the same table stays
    // free to move.
    segue(TNatuoperNotai, TNotai, "Nat_Oper;ComplNatOp");
}

}  // namespace zenta
