R"KLVTEXT(
0x240000|Attack|Attaque|Angriff|Attacco|Ataque|Ataque
0x240002|Defence|Défense|Abwehr|Difesa|Defensa|Defesa
0x240004|Balance|Équilibre|Gleichgewicht|Equilibrio|Equilibrio|Equilíbrio
0x240007|Stamina|Endurance|Ausdauer|Resistenza|Resistencia|Resistência
0x240058|Top speed|Vitesse de pointe|Höchsttempo|Velocità massima|Velocidad punta|Velocidade máxima
0x24000A|Acceleration|Accélération|Antritt|Accelerazione|Aceleración|Aceleração
0x24000C|Response|Réactivité|Reaktion|Reattività|Reacción|Reação
0x24003E|Agility|Agilité|Wendigkeit|Agilità|Agilidad|Agilidade
0x24000F|Dribble accuracy|Précision dribble|Dribbelgenauigkeit|Precisione dribbling|Precisión regate|Precisão drible
0x240012|Dribble speed|Vitesse dribble|Dribbeltempo|Velocità dribbling|Velocidad regate|Velocidade drible
0x240016|Short pass accuracy|Précision passe courte|Kurzpassgenauigkeit|Precisione passaggio corto|Precisión pase corto|Precisão passe curto
0x240019|Short pass speed|Vitesse passe courte|Kurzpasstempo|Velocità passaggio corto|Velocidad pase corto|Velocidade passe curto
0x24001C|Long pass accuracy|Précision passe longue|Langpassgenauigkeit|Precisione passaggio lungo|Precisión pase largo|Precisão passe longo
0x24001F|Long pass speed|Vitesse passe longue|Langpasstempo|Velocità passaggio lungo|Velocidad pase largo|Velocidade passe longo
0x240021|Shot accuracy|Précision tir|Schussgenauigkeit|Precisione tiro|Precisión tiro|Precisão remate
0x240023|Shot power|Puissance tir|Schusskraft|Potenza tiro|Potencia tiro|Potência remate
0x240025|Shot technique|Technique tir|Schusstechnik|Tecnica tiro|Técnica tiro|Técnica remate
0x240036|Free kick accuracy|Précision coup franc|Freistoßgenauigkeit|Precisione punizioni|Precisión faltas|Precisão livres
0x24002D|Swerve|Effet|Schnitt|Effetto|Efecto|Efeito
0x240027|Heading|Jeu de tête|Kopfball|Colpo di testa|Cabeceo|Cabeceamento
0x240028|Jump|Détente|Sprungkraft|Elevazione|Salto|Impulsão
0x240038|Technique|Technique|Technik|Tecnica|Técnica|Técnica
0x24002A|Aggression|Agressivité|Aggressivität|Aggressività|Agresividad|Agressividade
0x24002E|Mentality|Mental|Mentalität|Mentalità|Mentalidad|Mentalidade
0x240030|Goalkeeping|Gardien|Torwartspiel|Portiere|Portería|Guarda-redes
0x240043|Teamwork|Collectif|Teamgeist|Gioco di squadra|Juego en equipo|Espírito de equipa
0x240049|Condition|Forme|Fitness|Forma|Forma|Forma
0x240055|Position|Poste|Position|Ruolo|Posición|Posição
0x240056|Weak foot accuracy|Précision mauvais pied|Genauigkeit schwacher Fuß|Precisione piede debole|Precisión pie malo|Precisão pé fraco
0x240057|Weak foot use|Usage mauvais pied|Einsatz schwacher Fuß|Uso piede debole|Uso pie malo|Uso pé fraco
0x250001|Positioning|Placement|Stellungsspiel|Posizionamento|Colocación|Posicionamento
0x250003|Long shots|Tirs de loin|Fernschüsse|Tiri da lontano|Tiros lejanos|Remates de longe
0x250006|Playmaking|Meneur de jeu|Spielmacher|Regista|Organizador|Organizador
0x250008|Passing|Passes|Passspiel|Passaggi|Pases|Passes
0x25000A|Target man|Point d'appui|Zielspieler|Boa|Referencia|Referência
0x25000E|Scoring|Buteur|Torjäger|Goleador|Goleador|Goleador
0x250010|One on one|Face à face|Eins gegen eins|Uno contro uno|Mano a mano|Um para um
0x250016|Dribbling|Dribble|Dribbling|Dribbling|Regate|Drible
0x250019|Runs|Appels|Laufwege|Inserimenti|Desmarques|Desmarcações
0x25001C|Long throw|Longue touche|Weiter Einwurf|Rimessa lunga|Saque largo|Lançamento longo
0x25001F|First-time pass|Passe en une touche|Direktpass|Passaggio di prima|Pase al primer toque|Passe de primeira
0x250020|Outside curl|Extérieur du pied|Außenrist|Esterno collo|Exterior|Trivela
0x250023|Marking|Marquage|Manndeckung|Marcatura|Marcaje|Marcação
0x250027|Line control|Gestion de la ligne|Abwehrkette|Controllo linea|Control de línea|Controlo da linha
0x25002D|Penalty stopper|Arrêt des penalties|Elfmeterkiller|Para rigori|Para penaltis|Defende penáltis
0x250030|One-on-one stopper|Sorties|Eins-gegen-eins-Torwart|Uscite|Salidas|Saídas
0x250033|Consistency|Régularité|Beständigkeit|Costanza|Regularidad|Regularidade
0x250039|Forward runs|Montées|Vorstöße|Inserimenti offensivi|Subidas|Subidas
0x25003A|Overlaps|Débordements|Hinterlaufen|Sovrapposizioni|Incorporaciones|Sobreposições
0x25003B|Shooting|Frappes|Abschlüsse|Conclusioni|Disparos|Remates
0x25003C|Long shots|Frappes de loin|Distanzschüsse|Tiri dalla distanza|Disparos lejanos|Remates de fora
0x25003D|Crossing|Centres|Flanken|Cross|Centros|Cruzamentos
0x25003E|Through balls|Passes en profondeur|Steilpässe|Filtranti|Pases al hueco|Passes de rutura
0x25003F|Pressing|Pressing|Pressing|Pressing|Presión|Pressão
0x250040|Tracking back|Repli|Rückwärtsarbeit|Ripiegamento|Repliegue|Recuperação
0x250041|Aerial duels|Duels aériens|Kopfballduelle|Duelli aerei|Duelos aéreos|Duelos aéreos
0x250042|Long balls|Ballons longs|Lange Bälle|Palle lunghe|Balones largos|Bolas longas
0x250043|Reaction|Réaction|Reaktion|Reazione|Reacción|Reação
0x250045|Wing play|Jeu sur l'aile|Flügelspiel|Gioco sulle fasce|Juego por banda|Jogo pelas alas
0x250048|Penalties|Penalties|Elfmeter|Rigori|Penaltis|Penáltis
0x25004A|Tactical dribble|Dribble tactique|Taktisches Dribbling|Dribbling tattico|Regate táctico|Drible tático
0x25004B|Set pieces|Coups de pied arrêtés|Standards|Calci piazzati|Balón parado|Bolas paradas
0x25004C|Sliding tackle|Tacle glissé|Grätsche|Scivolata|Entrada en plancha|Carrinho
0x250050|Covering|Couverture|Absichern|Copertura|Cobertura|Cobertura
0x250052|Centre play|Jeu axial|Spiel durch die Mitte|Gioco centrale|Juego por el centro|Jogo pelo centro
0x3C0000|Team menu|Menu équipe|Teammenü|Menu squadra|Menú del equipo|Menu da equipa
0x3C0001|Team menu (opponent)|Menu équipe (adverse)|Teammenü (Gegner)|Menu squadra (avversario)|Menú del equipo (rival)|Menu da equipa (adversário)
0x3C0002|Done|Terminé|Fertig|Fatto|Listo|Concluído
0x3C0003|Member change|Changer les joueurs|Spielerwechsel|Cambia giocatori|Cambiar jugadores|Trocar jogadores
0x3C0004|Formation|Formation|Aufstellung|Formazione|Formación|Formação
0x3C0005|Team setting|Réglage de l'équipe|Teameinstellung|Impostazione squadra|Ajuste del equipo|Definição da equipa
0x3C0008|Off|Désactivé|Aus|Disattivato|Desactivado|Desligado
0x3C0009|Quick setting|Réglage rapide|Schnelleinstellung|Impostazione rapida|Ajuste rápido|Definição rápida
0x3C000A|View formation|Voir la formation|Aufstellung ansehen|Vedi formazione|Ver formación|Ver formação
0x3C000C|Set A|Série A|Satz A|Serie A|Serie A|Série A
0x3C000D|Opponent's team|Équipe adverse|Gegnerisches Team|Squadra avversaria|Equipo rival|Equipa adversária
0x3C000E|Formation sets|Séries de formations|Aufstellungssätze|Serie di formazioni|Series de formaciones|Séries de formações
0x3C0011|Attack side|Côté attaque|Angriffsseite|Lato attacco|Lado de ataque|Lado do ataque
0x3C0012|Defence side|Côté défense|Abwehrseite|Lato difesa|Lado de defensa|Lado da defesa
0x3C0015|Tactics|Tactique|Taktik|Tattica|Táctica|Tática
0x3C0017|Automatic|Automatique|Automatisch|Automatico|Automático|Automático
0x3C0018|Manual|Manuel|Manuell|Manuale|Manual|Manual
0x3C0019|Team setting menu|Menu réglage équipe|Menü Teameinstellung|Menu impostazione squadra|Menú de ajuste del equipo|Menu de definição da equipa
0x3C001A|Team setting menu (set C)|Menu réglage équipe (série C)|Menü Teameinstellung (Satz C)|Menu impostazione squadra (serie C)|Menú de ajuste (serie C)|Menu de definição (série C)
0x3C001D|Set-piece takers|Tireurs|Standardschützen|Tiratori|Lanzadores|Marcadores de bolas paradas
0x3C001E|Captain|Capitaine|Kapitän|Capitano|Capitán|Capitão
0x3C0022|Back to the match|Retour au match|Zurück zum Spiel|Torna alla partita|Volver al partido|Voltar ao jogo
0x3C002A|Keep|Garder|Behalten|Mantieni|Mantener|Manter
0x3C002C|Strategy|Stratégie|Strategie|Strategia|Estrategia|Estratégia
0x3C002D|Change|Changer|Ändern|Cambia|Cambiar|Mudar
0x3C002E|Reset|Réinitialiser|Zurücksetzen|Ripristina|Restablecer|Repor
0x3C002F|Stored settings|Réglages enregistrés|Gespeicherte Einstellungen|Impostazioni salvate|Ajustes guardados|Definições guardadas
0x3C0030|Stored list|Liste enregistrée|Gespeicherte Liste|Elenco salvato|Lista guardada|Lista guardada
0x3C0031|Show the list|Montrer la liste|Liste zeigen|Mostra l'elenco|Mostrar la lista|Mostrar a lista
0x3C0032|Look through the list|Parcourir la liste|Liste durchsehen|Scorri l'elenco|Repasar la lista|Percorrer a lista
0x3C0035|Delete all|Tout supprimer|Alle löschen|Elimina tutto|Borrar todo|Apagar tudo
0x3C0037|Support|Soutien|Unterstützung|Supporto|Apoyo|Apoio
0x3C003C|Copy a set|Copier une série|Satz kopieren|Copia una serie|Copiar una serie|Copiar uma série
0x3C003D|Key players|Joueurs clés|Schlüsselspieler|Giocatori chiave|Jugadores clave|Jogadores-chave
0x3C0043|Return|Retour|Zurück|Indietro|Volver|Voltar
0x3D0001|Set A in use|Série A utilisée|Satz A aktiv|Serie A in uso|Serie A en uso|Série A em uso
0x3D0003|Set C in use|Série C utilisée|Satz C aktiv|Serie C in uso|Serie C en uso|Série C em uso
0x3D0010|Zone defence|Défense de zone|Raumdeckung|Difesa a zona|Defensa en zona|Defesa à zona
0x3D0011|Pressing|Pressing|Pressing|Pressing|Presión|Pressão
0x3D0012|Offside trap|Piège du hors-jeu|Abseitsfalle|Trappola del fuorigioco|Trampa del fuera de juego|Armadilha do fora de jogo
0x3D0013|Counter attack|Contre-attaque|Konter|Contropiede|Contraataque|Contra-ataque
0x3D0014|Wing attack|Attaque par les ailes|Flügelangriff|Attacco sulle fasce|Ataque por bandas|Ataque pelas alas
0x3D0015|Centre attack|Attaque axiale|Angriff durch die Mitte|Attacco centrale|Ataque por el centro|Ataque pelo centro
0x3D0016|Possession|Possession|Ballbesitz|Possesso palla|Posesión|Posse de bola
0x3D0017|Long balls|Jeu long|Lange Bälle|Palle lunghe|Balones largos|Bolas longas
0x3D0018|All out attack|Attaque totale|Totaler Angriff|Attacco totale|Ataque total|Ataque total
0x3D0019|All out defence|Défense totale|Totale Abwehr|Difesa totale|Defensa total|Defesa total
0x3D001A|Overlap|Débordement|Hinterlaufen|Sovrapposizione|Incorporación|Sobreposição
0x3D001B|Switch sides|Changement d'aile|Seitenwechsel|Cambio di gioco|Cambio de banda|Mudança de flanco
0x3D0020|Default|Par défaut|Standard|Predefinita|Predeterminada|Predefinida
0x3D0021|Team's own|Propre à l'équipe|Eigene|Della squadra|Propia|Própria
0x3D0022|Set B in use|Série B utilisée|Satz B aktiv|Serie B in uso|Serie B en uso|Série B em uso
0x3D0023|No set in use|Aucune série|Kein Satz aktiv|Nessuna serie|Ninguna serie|Nenhuma série
0x3D0024|Button|Bouton|Taste|Tasto|Botón|Botão
0x3D0025|Strategy 1|Stratégie 1|Strategie 1|Strategia 1|Estrategia 1|Estratégia 1
0x3D0026|Strategy 2|Stratégie 2|Strategie 2|Strategia 2|Estrategia 2|Estratégia 2
0x3D0027|Strategy 3|Stratégie 3|Strategie 3|Strategia 3|Estrategia 3|Estratégia 3
0x3D0028|Strategy 4|Stratégie 4|Strategie 4|Strategia 4|Estrategia 4|Estratégia 4
0x3D002D|Sets A and B|Séries A et B|Sätze A und B|Serie A e B|Series A y B|Séries A e B
0x3E001B|Formation sets|Séries de formations|Aufstellungssätze|Serie di formazioni|Series de formaciones|Séries de formações
0x3E001C|Man marking|Marquage individuel|Manndeckung|Marcatura a uomo|Marcaje individual|Marcação individual
0x3F0000|Custom|Personnalisée|Eigene|Personalizzata|Personalizada|Personalizada
0x3F0005|Up|Haut|Oben|Su|Arriba|Cima
0x3F0006|Down|Bas|Unten|Giù|Abajo|Baixo
0x3F0007|Left|Gauche|Links|Sinistra|Izquierda|Esquerda
0x3F0008|Right|Droite|Rechts|Destra|Derecha|Direita
0x3F000F|No.|N°|Nr.|N.|N.º|N.º
0x3F0010|Captain|Capitaine|Kapitän|Capitano|Capitán|Capitão
0x3F0012|Waiting for the other side.|En attente de l'autre équipe.|Warten auf die andere Seite.|In attesa dell'altra squadra.|Esperando al otro equipo.|À espera da outra equipa.
0x3F0013|Set up your team for the match.|Préparez votre équipe pour le match.|Stelle dein Team für das Spiel auf.|Prepara la squadra per la partita.|Prepara tu equipo para el partido.|Prepare a sua equipa para o jogo.
0x3F0015|Right foot|Pied droit|Rechter Fuß|Piede destro|Pie derecho|Pé direito
0x3F0016|Left foot|Pied gauche|Linker Fuß|Piede sinistro|Pie izquierdo|Pé esquerdo
0x3F0017|Height|Taille|Größe|Altezza|Altura|Altura
0x3F0018|Foot|Pied|Fuß|Piede|Pie|Pé
0x3F001E|Set-piece takers|Tireurs|Standardschützen|Tiratori|Lanzadores|Marcadores
0x3F0025|Side|Équipe|Seite|Squadra|Equipo|Equipa
0x3F0027|Guide|Guide|Hilfe|Guida|Guía|Guia
0x3F0028|Left|Gaucher|Links|Mancino|Zurdo|Esquerdino
0x3F0029|Right|Droitier|Rechts|Destro|Diestro|Destro
0x3F0034|Opponent|Adversaire|Gegner|Avversario|Rival|Adversário
0x3F003D|No proposal pending.|Aucune proposition en attente.|Kein Vorschlag offen.|Nessuna proposta in sospeso.|Ninguna propuesta pendiente.|Nenhuma proposta pendente.
0x3F003F|This player cannot be chosen.|Ce joueur ne peut pas être choisi.|Dieser Spieler kann nicht gewählt werden.|Questo giocatore non può essere scelto.|Este jugador no se puede elegir.|Este jogador não pode ser escolhido.
0x3F0041|Choose a player to swap.|Choisissez un joueur à échanger.|Wähle einen Spieler zum Tauschen.|Scegli un giocatore da scambiare.|Elige un jugador para cambiar.|Escolha um jogador para trocar.
0x3F0045|Start the match with these settings?|Commencer le match avec ces réglages ?|Spiel mit diesen Einstellungen starten?|Iniziare la partita con queste impostazioni?|¿Empezar el partido con estos ajustes?|Começar o jogo com estas definições?
0x3F0047|Keep these settings and go on?|Garder ces réglages et continuer ?|Einstellungen behalten und weiter?|Mantenere le impostazioni e continuare?|¿Mantener estos ajustes y seguir?|Manter estas definições e continuar?
0x3F0049|Leave the team setting?|Quitter le réglage de l'équipe ?|Teameinstellung verlassen?|Uscire dall'impostazione squadra?|¿Salir del ajuste del equipo?|Sair da definição da equipa?
0x420001|Captain|Capitaine|Kapitän|Capitano|Capitán|Capitão
0x420004|Penalty taker|Tireur de penalty|Elfmeterschütze|Rigorista|Lanzador de penaltis|Marcador de penáltis
0x420005|Free kicks (long)|Coups francs (longs)|Freistöße (weit)|Punizioni (lunghe)|Faltas (largas)|Livres (longos)
0x420006|Free kicks (short)|Coups francs (courts)|Freistöße (kurz)|Punizioni (corte)|Faltas (cortas)|Livres (curtos)
0x420008|Left corners|Corners à gauche|Ecken links|Angoli a sinistra|Córners izquierda|Cantos à esquerda
0x42000A|Right corners|Corners à droite|Ecken rechts|Angoli a destra|Córners derecha|Cantos à direita
0x42000C|Throw-ins|Touches|Einwürfe|Rimesse|Saques de banda|Lançamentos
0x42000D|Takers|Tireurs|Schützen|Tiratori|Lanzadores|Marcadores
0x420010|Kick-off|Coup d'envoi|Anstoß|Calcio d'inizio|Saque inicial|Pontapé de saída
0x420012|Goal kicks|Six mètres|Abstöße|Rinvii dal fondo|Saques de puerta|Pontapés de baliza
0x420014|Wall|Mur|Mauer|Barriera|Barrera|Barreira
0x420015|Markers|Marqueurs|Deckungsspieler|Marcatori|Marcadores|Marcadores
0x42001C|Line-up|Composition|Aufstellung|Formazione|Alineación|Onze
0x420021|Sets|Séries|Sätze|Serie|Series|Séries
0x420022|Status|État|Status|Stato|Estado|Estado
0x650001|GK|G|TW|POR|POR|GR
0x650005|LB|DG|LV|TS|LI|DE
0x650007|CB|DC|IV|DC|DFC|DC
0x65000D|DM|MDF|DM|MED|MCD|MDC
0x65000F|LM|MG|LM|ES|MI|ME
0x650013|CM|MC|ZM|CC|MC|MC
0x650015|AM|MO|OM|TRQ|MP|MO
0x650019|LW|AG|LA|AS|EI|EE
0x65001B|SS|SA|HS|SP|SD|SA
0x65001D|CF|AC|MS|ATT|DC|PL
0x650021|CF|AC|MS|ATT|DC|PL
0x650025|RW|AD|RA|AD|ED|ED
0x650027|RM|MD|RM|ED|MD|MD
0x650032|ST|BU|ST|PU|DEL|AV
0x650036|WB|PL|AV|TF|CAR|AL
0x650038|RB|DD|RV|TD|LD|DD
0x65003A|Left side|Côté gauche|Linke Seite|Lato sinistro|Lado izquierdo|Lado esquerdo
0x65003B|Right side|Côté droit|Rechte Seite|Lato destro|Lado derecho|Lado direito
0x65003C|Both sides|Deux côtés|Beide Seiten|Entrambi i lati|Ambos lados|Ambos os lados
0x6C00A4|Centre|Centre|Mitte|Centro|Centro|Centro
0x10C0008|Help|Aide|Hilfe|Aiuto|Ayuda|Ajuda
0x11E0003|The team menu changes your side's line-up, formation and tactics before and during a match.|Le menu équipe modifie la composition, la formation et la tactique avant et pendant un match.|Im Teammenü änderst du Aufstellung, Formation und Taktik vor und während eines Spiels.|Il menu squadra cambia formazione, schieramento e tattica prima e durante la partita.|El menú del equipo cambia la alineación, la formación y la táctica antes y durante un partido.|O menu da equipa muda o onze, a formação e a tática antes e durante um jogo.
0x11E0004|Both sides edit at the same time, each with its own controller.|Les deux équipes modifient en même temps, chacune avec sa manette.|Beide Seiten bearbeiten gleichzeitig, jede mit ihrem Controller.|Le due squadre modificano insieme, ognuna con il suo controller.|Los dos equipos editan a la vez, cada uno con su mando.|As duas equipas editam ao mesmo tempo, cada uma com o seu comando.
0x11E0005|Move with the directions, choose with decide and go back with cancel.|Déplacez-vous avec les directions, validez et revenez avec annuler.|Bewege dich mit den Richtungen, bestätige und gehe mit Abbrechen zurück.|Muoviti con le direzioni, conferma e torna indietro con annulla.|Muévete con las direcciones, confirma y vuelve con cancelar.|Mova-se com as direções, confirme e volte com cancelar.
0x11E0006|Choose Done when your team is ready.|Choisissez Terminé quand votre équipe est prête.|Wähle Fertig, wenn dein Team bereit ist.|Scegli Fatto quando la squadra è pronta.|Elige Listo cuando tu equipo esté preparado.|Escolha Concluído quando a equipa estiver pronta.
0x11E0030|Page with up and down; close with decide, cancel or the help button.|Changez de page avec haut et bas ; fermez avec valider, annuler ou l'aide.|Blättere mit oben und unten; schließe mit Bestätigen, Abbrechen oder Hilfe.|Sfoglia con su e giù; chiudi con conferma, annulla o aiuto.|Pasa página con arriba y abajo; cierra con confirmar, cancelar o ayuda.|Mude de página com cima e baixo; feche com confirmar, cancelar ou ajuda.
0x11E0031|Choose a player, then a second one: the two change places.|Choisissez un joueur, puis un second : ils échangent leurs places.|Wähle einen Spieler, dann einen zweiten: beide tauschen die Plätze.|Scegli un giocatore, poi un secondo: si scambiano di posto.|Elige un jugador y luego otro: intercambian sus puestos.|Escolha um jogador e depois outro: trocam de lugar.
0x11E0041|The line-up cannot be used: too few available players start.|Composition impossible : trop peu de titulaires disponibles.|Aufstellung ungültig: zu wenige verfügbare Spieler in der Startelf.|Formazione non valida: pochi titolari disponibili.|Alineación no válida: pocos titulares disponibles.|Onze inválido: poucos titulares disponíveis.
0x11E0042|No substitutions are left.|Plus aucun remplacement possible.|Keine Auswechslungen mehr übrig.|Non restano sostituzioni.|No quedan cambios.|Não restam substituições.
0x11E0043|Withdraw this substitution?|Annuler ce remplacement ?|Diese Auswechslung zurücknehmen?|Annullare questa sostituzione?|¿Anular este cambio?|Anular esta substituição?
0x11E0044|This player has been sent off.|Ce joueur a été expulsé.|Dieser Spieler wurde vom Platz gestellt.|Questo giocatore è stato espulso.|Este jugador ha sido expulsado.|Este jogador foi expulso.
0x11E0045|This player is injured.|Ce joueur est blessé.|Dieser Spieler ist verletzt.|Questo giocatore è infortunato.|Este jugador está lesionado.|Este jogador está lesionado.
0x11E0046|This player has already been substituted.|Ce joueur a déjà été remplacé.|Dieser Spieler wurde bereits ausgewechselt.|Questo giocatore è già stato sostituito.|Este jugador ya ha sido sustituido.|Este jogador já foi substituído.
0x11E0047|Apply the changes to the team?|Appliquer les changements à l'équipe ?|Änderungen für das Team übernehmen?|Applicare le modifiche alla squadra?|¿Aplicar los cambios al equipo?|Aplicar as alterações à equipa?
0x11E0048|Too many restricted players in the starting eleven.|Trop de joueurs limités parmi les titulaires.|Zu viele beschränkte Spieler in der Startelf.|Troppi giocatori limitati tra i titolari.|Demasiados jugadores limitados de titulares.|Demasiados jogadores limitados no onze.
0x11E0049|Too many restricted players in the match squad.|Trop de joueurs limités dans le groupe.|Zu viele beschränkte Spieler im Kader.|Troppi giocatori limitati in rosa.|Demasiados jugadores limitados en la convocatoria.|Demasiados jogadores limitados na convocatória.
0x11E004A|The goalkeeper cannot be swapped with this player.|Le gardien ne peut pas être échangé avec ce joueur.|Der Torwart kann nicht mit diesem Spieler getauscht werden.|Il portiere non può essere scambiato con questo giocatore.|El portero no puede cambiarse con este jugador.|O guarda-redes não pode trocar com este jogador.
0x11E004B|Set the formation's players' places on the pitch.|Placez les joueurs de la formation sur le terrain.|Setze die Plätze der Spieler auf dem Feld.|Posiziona i giocatori della formazione in campo.|Coloca a los jugadores de la formación en el campo.|Coloque os jogadores da formação no campo.
0x11E004C|Copy this formation set over the other?|Copier cette série sur l'autre ?|Diesen Satz auf den anderen kopieren?|Copiare questa serie sull'altra?|¿Copiar esta serie sobre la otra?|Copiar esta série sobre a outra?
0x11E004D|The formation set has been copied.|La série a été copiée.|Der Satz wurde kopiert.|La serie è stata copiata.|La serie se ha copiado.|A série foi copiada.
0x11E004E|At least one player must keep this flag.|Au moins un joueur doit garder cette marque.|Mindestens ein Spieler muss diese Markierung behalten.|Almeno un giocatore deve mantenere questo segno.|Al menos un jugador debe mantener esta marca.|Pelo menos um jogador tem de manter esta marca.
0x11E004F|Choose the opponent this player marks.|Choisissez l'adversaire marqué par ce joueur.|Wähle den Gegenspieler, den dieser Spieler deckt.|Scegli l'avversario da marcare.|Elige al rival que marca este jugador.|Escolha o adversário que este jogador marca.
0x11E0050|Man marking has been cleared.|Le marquage individuel a été annulé.|Die Manndeckung wurde aufgehoben.|La marcatura a uomo è stata annullata.|Se ha anulado el marcaje individual.|A marcação individual foi anulada.
0x11E0051|Choose the strategy for this button.|Choisissez la stratégie de ce bouton.|Wähle die Strategie für diese Taste.|Scegli la strategia per questo tasto.|Elige la estrategia de este botón.|Escolha a estratégia deste botão.
0x11E0052|Save the team settings here?|Enregistrer les réglages ici ?|Teameinstellungen hier speichern?|Salvare qui le impostazioni?|¿Guardar aquí los ajustes?|Guardar aqui as definições?
0x11E0053|The team settings have been saved.|Les réglages ont été enregistrés.|Die Teameinstellungen wurden gespeichert.|Le impostazioni sono state salvate.|Los ajustes se han guardado.|As definições foram guardadas.
0x11E0054|Load these team settings?|Charger ces réglages ?|Diese Teameinstellungen laden?|Caricare queste impostazioni?|¿Cargar estos ajustes?|Carregar estas definições?
0x11E0055|The team settings have been loaded.|Les réglages ont été chargés.|Die Teameinstellungen wurden geladen.|Le impostazioni sono state caricate.|Los ajustes se han cargado.|As definições foram carregadas.
0x11E0056|Delete these team settings?|Supprimer ces réglages ?|Diese Teameinstellungen löschen?|Eliminare queste impostazioni?|¿Borrar estos ajustes?|Apagar estas definições?
0x11E0057|There are no stored team settings.|Aucun réglage enregistré.|Keine gespeicherten Teameinstellungen.|Nessuna impostazione salvata.|No hay ajustes guardados.|Não há definições guardadas.
0x11E0058|These settings belong to another team: the line-up is kept as stored.|Réglages d'une autre équipe : la composition est gardée telle quelle.|Einstellungen eines anderen Teams: die Aufstellung bleibt wie gespeichert.|Impostazioni di un'altra squadra: la formazione resta com'è.|Ajustes de otro equipo: la alineación se mantiene.|Definições de outra equipa: o onze mantém-se.
0x11E0059|Choose the set-piece takers.|Choisissez les tireurs.|Wähle die Standardschützen.|Scegli i tiratori.|Elige a los lanzadores.|Escolha os marcadores.
0x11E005A|Choose the captain.|Choisissez le capitaine.|Wähle den Kapitän.|Scegli il capitano.|Elige al capitán.|Escolha o capitão.
0x11E005B|Pick the line-up automatically?|Choisir la composition automatiquement ?|Aufstellung automatisch wählen?|Scegliere la formazione automaticamente?|¿Elegir la alineación automáticamente?|Escolher o onze automaticamente?
0x11E005C|The automatic line-up has been undone.|La composition automatique a été annulée.|Die automatische Aufstellung wurde rückgängig gemacht.|La formazione automatica è stata annullata.|Se ha deshecho la alineación automática.|O onze automático foi anulado.
0x11E005D|The controller passes to the other side.|La manette passe à l'autre équipe.|Der Controller geht an die andere Seite.|Il controller passa all'altra squadra.|El mando pasa al otro equipo.|O comando passa para a outra equipa.
0x11E005E|Waiting for the other side to finish.|En attente de la fin de l'autre équipe.|Warten, bis die andere Seite fertig ist.|In attesa che l'altra squadra finisca.|Esperando a que el otro equipo termine.|À espera que a outra equipa termine.
0x11E005F|Discard the changes and leave?|Abandonner les changements et quitter ?|Änderungen verwerfen und verlassen?|Scartare le modifiche e uscire?|¿Descartar los cambios y salir?|Descartar as alterações e sair?
0x11E0060|This choice is not available now.|Ce choix n'est pas disponible pour l'instant.|Diese Auswahl ist jetzt nicht verfügbar.|Questa scelta non è disponibile ora.|Esta opción no está disponible ahora.|Esta opção não está disponível agora.
)KLVTEXT"
