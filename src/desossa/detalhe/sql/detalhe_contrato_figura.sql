/* Included by the contract output's drill-down statements after their level
   fontes_registros (the records, or the run's sums, with origem and the
   sales order they were made for): those of the figure's products, of the
   clicked row's sales order when a row was clicked (its slaughterhouse
   reference and client as printed). A group measured by stock counts its
   stock entries only. Ends with the comma of the next level. */
fontes_detalhe as (
  select d.*
    from fontes_registros d
    join produtos_figura pr on pr.sequencial_produto = d.sequencial_produto
    left join zemor_ven.ordem_venda ov on ov.id_ordem_venda = d.id_ordem_venda
    left join zemor_fin.cliente c on c.codigo_cliente = ov.codigo_cliente
   where (d.origem in (5, 6, 7) or pr.conta_producao = 1)
     and (cast(:com_contrato as integer) = 0
          or (coalesce(ov.numero_referencia_frigorifico, '') = cast(:referencia_figura as varchar(100))
              and case when c.codigo_cliente is null then ''
                       else zemor_texto_numero(c.codigo_cliente) || '-' || c.razao_social end
                  = cast(:cliente_figura as varchar(200))))
),
