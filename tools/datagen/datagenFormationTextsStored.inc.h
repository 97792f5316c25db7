R"KLVTEXT(
0x14000A|Free kicks (long)|Coups francs (longs)|Freistöße (weit)|Punizioni (lunghe)|Tiros libres (largos)|Livres (longos)
0x14000B|Free kicks (short)|Coups francs (courts)|Freistöße (kurz)|Punizioni (corte)|Tiros libres (cortos)|Livres (curtos)
0x14001E|Free kicks (second)|Coups francs (second)|Freistöße (zweiter)|Punizioni (secondo)|Tiros libres (segundo)|Livres (segundo)
0x14000C|Corners (left)|Corners (gauche)|Ecken (links)|Calci d'angolo (sinistra)|Córners (izquierda)|Cantos (esquerda)
0x14000D|Corners (right)|Corners (droite)|Ecken (rechts)|Calci d'angolo (destra)|Córners (derecha)|Cantos (direita)
0x14000E|Penalties|Penaltys|Elfmeter|Rigori|Penaltis|Penáltis
0x140020|Choose automatically|Choix automatique|Automatisch wählen|Scelta automatica|Elegir automáticamente|Escolher automaticamente
0x3F002A|Team settings|Réglages de l'équipe|Teameinstellungen|Impostazioni squadra|Ajustes del equipo|Definições da equipa
0x3F002B|Default settings|Réglages d'origine|Grundeinstellungen|Impostazioni iniziali|Ajustes iniciales|Definições de origem
0x3F002C|Stored settings|Réglages enregistrés|Gespeicherte Einstellungen|Impostazioni salvate|Ajustes guardados|Definições guardadas
0x3F002D|Current settings|Réglages actuels|Aktuelle Einstellungen|Impostazioni attuali|Ajustes actuales|Definições atuais
0x3F002E|Formation set B|Série de formation B|Aufstellungssatz B|Serie di formazione B|Serie de formación B|Série de formação B
0x3F002F|Formation set C|Série de formation C|Aufstellungssatz C|Serie di formazione C|Serie de formación C|Série de formação C
0x3F0030|Empty|Vide|Leer|Vuoto|Vacío|Vazio
0x3F0031|The settings were copied.|Les réglages ont été copiés.|Die Einstellungen wurden kopiert.|Le impostazioni sono state copiate.|Se han copiado los ajustes.|As definições foram copiadas.
0x3F0032|Delete this stored setting?|Supprimer ce réglage enregistré ?|Diese gespeicherte Einstellung löschen?|Eliminare questa impostazione salvata?|¿Borrar este ajuste guardado?|Apagar esta definição guardada?
0x3F0033|Delete all stored settings?|Supprimer tous les réglages enregistrés ?|Alle gespeicherten Einstellungen löschen?|Eliminare tutte le impostazioni salvate?|¿Borrar todos los ajustes guardados?|Apagar todas as definições guardadas?
)KLVTEXT"
