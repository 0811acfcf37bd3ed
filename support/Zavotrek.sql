-- The sample zone table of the family: the zones of a municipal land-use plan (piano regolatore)
-- in four systems, as the setup builds Zavotrek.mdb from this text through the provider.
--
-- ZNT holds one row per zone. Tipologia: P polygonal (pattern rows PATn/COLn/ALFAn/DFSn, a centroid
-- block for most), L linear (linetype, width and colour of the line), N point (a symbol block).
-- Colours are "RGB:r,g,b", a colour index or a colour name. Linetypes ZV_* are in Zavotrek.lin;
-- patterns are those of the host's catalogue or a pattern file of their own name (VIGNETO.pat ...);
-- blocks are drawings of their own name (CENTROIDE.dxf ...). The user factors (columns ending in
-- U) start empty. ZNT_Variante is a smaller table of a plan variant, without user factor columns.

CREATE TABLE [ZNT] (
  [Zona] TEXT(50) NOT NULL,
  [Descrizione] TEXT(255),
  [Tipologia] TEXT(1) NOT NULL,
  [Shape] TEXT(50),
  [Sistema] TEXT(100),
  [SottoSistema] TEXT(100),
  [AttReq] YESNO,
  [NomeBlocco] TEXT(50),
  [ScalaBlocco] DOUBLE,
  [ScalaBloccoU] DOUBLE,
  [ColoreBlocco] TEXT(30),
  [TipoLinea] TEXT(50),
  [TipoLineaSpessore] DOUBLE,
  [TipoLineaScala] DOUBLE,
  [TipoLineaColore] TEXT(30),
  [TipoLineaScalaU] DOUBLE,
  [PAT1] TEXT(50),
  [PAT2] TEXT(50),
  [PAT3] TEXT(50),
  [PAT4] TEXT(50),
  [PAT5] TEXT(50),
  [COL1] TEXT(30),
  [COL2] TEXT(30),
  [COL3] TEXT(30),
  [COL4] TEXT(30),
  [COL5] TEXT(30),
  [ALFA1] DOUBLE,
  [ALFA2] DOUBLE,
  [ALFA3] DOUBLE,
  [ALFA4] DOUBLE,
  [ALFA5] DOUBLE,
  [DFS1] DOUBLE,
  [DFS2] DOUBLE,
  [DFS3] DOUBLE,
  [DFS4] DOUBLE,
  [DFS5] DOUBLE,
  [DFS1U] DOUBLE,
  [DFS2U] DOUBLE,
  [DFS3U] DOUBLE,
  [DFS4U] DOUBLE,
  [DFS5U] DOUBLE
);
CREATE UNIQUE INDEX [ZNT_Zona] ON [ZNT] ([Zona]);

-- Polygonal zones.
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('A1', 'Nuclei di antica formazione', 'P', 'Zonizzazione', 'Insediativo', 'Centro storico', True, 'CENTROIDE', 1.0, '7', 'ZV_CONFINE', 0.3, 1.0, 'RGB:150,40,40', 'ANSI37', 'RGB:150,40,40', 0.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('A2', 'Edifici di pregio storico-architettonico', 'P', 'Zonizzazione', 'Insediativo', 'Centro storico', True, 'CENTROIDE', 1.0, '7', 'ZV_CONFINE', 0.3, 1.0, 'RGB:150,40,40', 'SOLID', 'RGB:240,200,180', 0.0, 1.0, 'ANSI31', 'RGB:150,40,40', 45.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('PdR_Sant''Anna', 'Piano di recupero della corte Sant''Anna', 'P', 'Zonizzazione', 'Insediativo', 'Centro storico', True, 'CENTROIDE', 1.0, '7', 'ZV_PERIMETRO', 0.5, 1.0, '1', 'ANSI31', '1', 135.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('B1', 'Residenziale di completamento intensiva', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'CONTINUOUS', 0.25, 1.0, 'RGB:200,80,0', 'SOLID', 'RGB:255,190,120', 0.0, 1.0, 'ANSI31', 'RGB:200,80,0', 45.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('B2', 'Residenziale di completamento semintensiva', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'CONTINUOUS', 0.25, 1.0, 'RGB:200,80,0', 'ANSI31', 'RGB:200,80,0', 45.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('B3', 'Residenziale di completamento estensiva', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'CONTINUOUS', 0.25, 1.0, 'RGB:200,80,0', 'ANSI31', 'RGB:200,80,0', 45.0, 48.0, 'DOTS', 'RGB:200,80,0', 0.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('BV', 'Residenziale con verde privato vincolato', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', False, NULL, NULL, NULL, 'CONTINUOUS', 0.25, 1.0, 'RGB:200,80,0', 'GRASS', 'RGB:80,160,60', 0.0, 4.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('C1', 'Residenziale di espansione soggetta a piano attuativo', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'ZV_PERIMETRO', 0.5, 1.0, 'RGB:220,120,0', 'ANSI31', 'RGB:220,120,0', 135.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('C2', 'Residenziale di espansione con convenzione vigente', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'ZV_PERIMETRO', 0.5, 1.0, 'RGB:220,120,0', 'ANSI37', 'RGB:220,120,0', 0.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('D1', 'Produttiva esistente di completamento', 'P', 'Zonizzazione', 'Insediativo', 'Produttivo', True, 'CENTROIDE', 1.0, '7', 'CONTINUOUS', 0.25, 1.0, 'RGB:120,60,140', 'NET', 'RGB:120,60,140', 0.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('D2', 'Produttiva di espansione', 'P', 'Zonizzazione', 'Insediativo', 'Produttivo', True, 'CENTROIDE', 1.0, '7', 'ZV_PERIMETRO', 0.5, 1.0, 'RGB:120,60,140', 'NET', 'RGB:120,60,140', 45.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('D3', 'Commerciale e direzionale', 'P', 'Zonizzazione', 'Insediativo', 'Produttivo', True, 'CENTROIDE', 1.0, '7', 'CONTINUOUS', 0.25, 1.0, 'RGB:180,0,120', 'SOLID', 'RGB:240,190,230', 0.0, 1.0, 'BRICK', 'RGB:180,0,120', 0.0, 12.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('D4', 'Attività estrattive', 'P', 'Zonizzazione', 'Insediativo', 'Produttivo', False, '', NULL, NULL, 'ZV_TRATTEGGIO', 0.25, 1.0, 'RGB:130,90,50', 'EARTH', 'RGB:130,90,50', 0.0, 12.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('E1', 'Agricola produttiva', 'P', 'Zonizzazione', 'Ambientale', 'Agricolo', False, '', NULL, NULL, 'CONTINUOUS', 0.0, 1.0, '3', 'DOTS', 'RGB:120,160,40', NULL, 48.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('E2', 'Agricola di salvaguardia paesaggistica', 'P', 'Zonizzazione', 'Ambientale', 'Agricolo', False, '', NULL, NULL, 'ZV_CONFINE', 0.0, 1.0, '3', 'GRASS', 'RGB:120,160,40', 0.0, 4.0, 'DOTS', 'RGB:120,160,40', 45.0, 48.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('E3_Ca''Rossa', 'Nucleo rurale di Ca'' Rossa', 'P', 'Zonizzazione', 'Ambientale', 'Agricolo', True, 'CENTROIDE', 1.0, NULL, 'ZV_PERIMETRO', 0.3, 1.0, 'RGB:170,60,40', 'ANSI31', 'RGB:170,60,40', 45.0, 24.0, 'GRASS', 'RGB:120,160,40', 0.0, 4.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('E4', 'Vigneti di pregio', 'P', 'Zonizzazione', 'Ambientale', 'Agricolo', False, '', NULL, NULL, 'CONTINUOUS', 0.0, 1.0, '3', 'VIGNETO', 'RGB:110,40,110', 0.0, 1.5);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('E5', 'Uliveti', 'P', 'Zonizzazione', 'Ambientale', 'Agricolo', False, '', NULL, NULL, 'CONTINUOUS', 0.0, 1.0, '3', 'ULIVETO', 'RGB:90,110,40', 0.0, 2.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2, PAT3, COL3, ALFA3, DFS3)
  VALUES ('EB', 'Boschi e fasce boscate', 'P', 'Zonizzazione', 'Ambientale', 'Naturale', False, '', NULL, NULL, 'ZV_CONFINE', 0.0, 1.0, 'RGB:0,100,0', 'SOLID', 'RGB:170,220,150', 0.0, 1.0, 'GRASS', 'RGB:0,100,0', 0.0, 3.0, 'DOTS', 'RGB:0,100,0', 30.0, 32.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('EP', 'Zone umide e canneti', 'P', 'Zonizzazione', 'Ambientale', 'Naturale', False, '', NULL, NULL, 'ZV_CONFINE', 0.0, 1.0, '5', 'CANNETO', 'RGB:0,110,140', 0.0, 1.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('FL', 'Ambito fluviale', 'P', 'Zonizzazione', 'Ambientale', 'Idrografia', False, '', NULL, NULL, 'ZV_CORSO_ACQUA', 0.0, 1.0, '5', 'SOLID', 'RGB:190,230,250', 0.0, 1.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('VA', 'Area di rispetto dei pozzi idropotabili', 'P', 'Vincoli', 'Ambientale', 'Tutela', False, '', NULL, NULL, 'ZV_VINCOLO', 0.0, 1.0, 'RGB:0,0,200', 'VINCOLO', 'RGB:0,0,200', 0.0, 2.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('VC', 'Fascia di rispetto cimiteriale', 'P', 'Vincoli', 'Ambientale', 'Tutela', False, '', NULL, NULL, 'ZV_VINCOLO', 0.0, 1.0, '8', 'VINCOLO', '8', 0.0, 2.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('F1', 'Attrezzature per l''istruzione', 'P', 'Servizi', 'Servizi', 'Istruzione', True, 'CENTROIDE_SERV', 1.0, '7', 'CONTINUOUS', 0.35, 1.0, 'RGB:0,80,160', 'SOLID', 'RGB:180,210,240', 0.0, 1.0, 'ANSI31', 'RGB:0,80,160', 135.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('F2', 'Attrezzature di interesse comune', 'P', 'Servizi', 'Servizi', 'Attrezzature', True, 'CENTROIDE_SERV', 1.0, '7', 'CONTINUOUS', 0.35, 1.0, 'RGB:0,80,160', 'ANSI37', 'RGB:0,80,160', 0.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('F3', 'Verde pubblico attrezzato', 'P', 'Servizi', 'Servizi', 'Verde', True, 'CENTROIDE_SERV', 1.0, 'verde', 'CONTINUOUS', 0.35, 1.0, 'verde', 'SOLID', 'RGB:200,240,180', 0.0, 1.0, 'GRASS', 'RGB:40,140,40', 0.0, 3.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('F4', 'Attrezzature sportive', 'P', 'Servizi', 'Servizi', 'Verde', True, 'CENTROIDE_SERV', 1.0, '3', 'CONTINUOUS', 0.35, 1.0, '3', 'NET', 'RGB:40,140,40', 45.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('F5', 'Parcheggi pubblici', 'P', 'Servizi', 'Servizi', 'Parcheggi', True, 'CENTROIDE_SERV', 1.0, '7', 'CONTINUOUS', 0.35, 1.0, '8', 'DOTS', '8', 0.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('F6', 'Cimitero', 'P', 'Servizi', 'Servizi', 'Attrezzature', True, 'CENTROIDE_SERV', 1.0, '7', 'CONTINUOUS', 0.35, 1.0, '8', 'ANSI37', '8', 45.0, 24.0);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2, PAT3, COL3, ALFA3, DFS3)
  VALUES ('F7', 'Attrezzature tecnologiche', 'P', 'Servizi', 'Servizi', 'Attrezzature', True, 'CENTROIDE_SERV', 1.0, '7', 'CONTINUOUS', 0.35, 1.0, 'RGB:0,80,160', 'NET', 'RGB:0,80,160', 0.0, 24.0, 'ANSI31', 'RGB:0,80,160', 45.0, 48.0, 'DOTS', 'RGB:0,80,160', 0.0, 24.0);

-- Linear zones.
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('S_PROV', 'Strada provinciale', 'L', 'Viabilita', 'Infrastrutture', 'Viabilità', False, 'ZV_STRADA_PROV', 1.0, 1.0, 'RGB:200,0,0');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('S_COM', 'Strada comunale', 'L', 'Viabilita', 'Infrastrutture', 'Viabilità', False, 'ZV_STRADA_COM', 0.6, 1.0, 'RGB:230,100,0');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('S_PROG', 'Viabilità di progetto', 'L', 'Viabilita', 'Infrastrutture', 'Viabilità', False, 'ZV_STRADA_PROG', 0.6, 2.0, 'RGB:230,100,0');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('S_CICL', 'Percorso ciclopedonale', 'L', 'Viabilita', 'Infrastrutture', 'Viabilità', False, 'ZV_CICLABILE', 0.3, 2.0, 'RGB:0,150,0');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('FERR', 'Linea ferroviaria', 'L', 'Viabilita', 'Infrastrutture', 'Ferrovia', False, 'ZV_FERROVIA', 0.5, 4.0, '7');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('EL_AT', 'Elettrodotto ad alta tensione', 'L', 'Reti', 'Infrastrutture', 'Reti tecnologiche', False, 'ZV_ELETTRODOTTO', 0.0, 4.0, 'rosso');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('GAS', 'Metanodotto', 'L', 'Reti', 'Infrastrutture', 'Reti tecnologiche', False, 'ZV_METANODOTTO', 0.0, 4.0, 'RGB:200,160,0');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('ACQ', 'Acquedotto', 'L', 'Reti', 'Infrastrutture', 'Reti tecnologiche', False, 'ZV_ACQUEDOTTO', 0.0, 4.0, 'blu');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('FOGN', 'Rete fognaria', 'L', 'Reti', 'Infrastrutture', 'Reti tecnologiche', False, 'ZV_FOGNATURA', 0.0, 4.0, NULL);
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('RIO', 'Corso d''acqua del reticolo minore', 'L', 'Idrografia', 'Ambientale', 'Idrografia', False, 'ZV_CORSO_ACQUA', 0.4, 2.0, 'RGB:0,120,220');

-- Point zones.
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco)
  VALUES ('POZZO', 'Pozzo ad uso idropotabile', 'N', 'Ambiente', 'Ambientale', 'Idrografia', True, 'POZZO', 1.0, '5');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco)
  VALUES ('SORG', 'Sorgente', 'N', 'Ambiente', 'Ambientale', 'Idrografia', False, 'SORGENTE', 1.0, 'RGB:0,120,220');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco)
  VALUES ('ALB_MON', 'Albero monumentale', 'N', 'Ambiente', 'Ambientale', 'Naturale', False, 'ALBERO', 1.5, 'RGB:0,100,0');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco)
  VALUES ('CAB_EL', 'Cabina di trasformazione elettrica', 'N', 'Reti', 'Infrastrutture', 'Reti tecnologiche', True, 'CABINA', 1.0, '1');
INSERT INTO [ZNT] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco)
  VALUES ('EDIC', 'Edicola votiva', 'N', 'Ambiente', 'Insediativo', 'Centro storico', False, 'CROCE', 1.0, NULL);

-- The variant of the plan: a few zones redefined, in a table that has never held user factors.
CREATE TABLE [ZNT_Variante] (
  [Zona] TEXT(50) NOT NULL,
  [Descrizione] TEXT(255),
  [Tipologia] TEXT(1) NOT NULL,
  [Shape] TEXT(50),
  [Sistema] TEXT(100),
  [SottoSistema] TEXT(100),
  [AttReq] YESNO,
  [NomeBlocco] TEXT(50),
  [ScalaBlocco] DOUBLE,
  [ColoreBlocco] TEXT(30),
  [TipoLinea] TEXT(50),
  [TipoLineaSpessore] DOUBLE,
  [TipoLineaScala] DOUBLE,
  [TipoLineaColore] TEXT(30),
  [PAT1] TEXT(50),
  [PAT2] TEXT(50),
  [PAT3] TEXT(50),
  [PAT4] TEXT(50),
  [PAT5] TEXT(50),
  [COL1] TEXT(30),
  [COL2] TEXT(30),
  [COL3] TEXT(30),
  [COL4] TEXT(30),
  [COL5] TEXT(30),
  [ALFA1] DOUBLE,
  [ALFA2] DOUBLE,
  [ALFA3] DOUBLE,
  [ALFA4] DOUBLE,
  [ALFA5] DOUBLE,
  [DFS1] DOUBLE,
  [DFS2] DOUBLE,
  [DFS3] DOUBLE,
  [DFS4] DOUBLE,
  [DFS5] DOUBLE
);
CREATE UNIQUE INDEX [ZNT_Variante_Zona] ON [ZNT_Variante] ([Zona]);

INSERT INTO [ZNT_Variante] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('B1', 'Residenziale di completamento (variante)', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'CONTINUOUS', 0.25, 1.0, 'RGB:200,80,0', 'ANSI31', 'RGB:200,80,0', 45.0, 24.0);
INSERT INTO [ZNT_Variante] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('C3', 'Residenziale di nuova previsione', 'P', 'Zonizzazione', 'Insediativo', 'Residenziale', True, 'CENTROIDE', 1.0, '7', 'ZV_PERIMETRO', 0.5, 1.0, 'RGB:220,120,0', 'ANSI31', 'RGB:220,120,0', 135.0, 32.0, 'DOTS', 'RGB:220,120,0', 0.0, 32.0);
INSERT INTO [ZNT_Variante] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1, PAT2, COL2, ALFA2, DFS2)
  VALUES ('F3', 'Parco urbano', 'P', 'Servizi', 'Servizi', 'Verde', True, 'CENTROIDE_SERV', 1.0, '3', 'CONTINUOUS', 0.35, 1.0, '3', 'SOLID', 'RGB:200,240,180', 0.0, 1.0, 'GRASS', 'RGB:40,140,40', 0.0, 3.0);
INSERT INTO [ZNT_Variante] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore, PAT1, COL1, ALFA1, DFS1)
  VALUES ('E4', 'Vigneti di pregio', 'P', 'Zonizzazione', 'Ambientale', 'Agricolo', False, '', NULL, NULL, 'CONTINUOUS', 0.0, 1.0, '3', 'VIGNETO', 'RGB:110,40,110', 90.0, 1.5);
INSERT INTO [ZNT_Variante] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, TipoLinea, TipoLineaSpessore, TipoLineaScala, TipoLineaColore)
  VALUES ('S_PROG', 'Tangenziale di progetto', 'L', 'Viabilita', 'Infrastrutture', 'Viabilità', False, 'ZV_STRADA_PROG', 0.8, 2.0, 'RGB:230,100,0');
INSERT INTO [ZNT_Variante] (Zona, Descrizione, Tipologia, Shape, Sistema, SottoSistema, AttReq, NomeBlocco, ScalaBlocco, ColoreBlocco)
  VALUES ('ALB_MON', 'Albero monumentale', 'N', 'Ambiente', 'Ambientale', 'Naturale', False, 'ALBERO', 1.5, 'RGB:0,100,0');
